// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// Which photos have XMP sidecars, and which file on disk is a photo's sidecar. Photos and sidecars
// are named by their paths. Reads folder listings (and clears stale temporary files, see findAll);
// callable from any thread.
namespace corvane::Sidecar {

// True for the RAW extensions whose photos get sidecars (JPEG, HEIC, TIFF, PNG and DNG never do).
bool supports(const std::string& photo);

// The photo's existing sidecar, spelled as on disk: "<base>.xmp" is preferred to "<name>.<ext>.xmp",
// both matched without regard to case; names beginning "._" are never sidecars.
std::optional<std::string> find(const std::string& photo);

// The existing sidecars of the supported photos among `photos`, listing each folder once. While
// reading a folder it also removes the sidecar writer's own temporary files there that are older
// than a minute: what writes killed before their rename left behind.
std::unordered_map<std::string, std::string> findAll(const std::vector<std::string>& photos);

// The sidecar to write: the existing one, else "<folder>/<base>.xmp".
std::string url(const std::string& photo);

}  // namespace corvane::Sidecar
