// SPDX-License-Identifier: LicenseRef-Proprietary
#include "CorvaneTessora/cull/TessoraSettings.h"

#include "MediaPreview/DecoderSettings.h"
#include "platform/Settings.h"

namespace corvane {

// Delegates to XMPLabelChoices::read, so the fallback to automatic is kept in one place; defaults
// is dereferenced and must be set.
XMPLabelChoice TessoraSettings::xmpLabelNames() const { return XMPLabelChoices::read(*defaults); }

// Reads under the key DecoderSettings declares, so this reader and the decoder side see the same
// stored flag.
bool TessoraSettings::hardwareAccelerator() const { return defaults->flagDefaultOn(DecoderSettings::settingsKey); }

bool TessoraSettings::showsGuideAtLaunch() const { return defaults->flagDefaultOn(showsGuideAtLaunchKey); }

}  // namespace corvane
