// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "platform/Image.h"

#include <optional>
#include <vector>

namespace corvane {

// A global description of an image's scene, made once per photo and compared many times.
struct ScenePrint {
    std::vector<float> values;
    friend bool operator==(const ScenePrint&, const ScenePrint&) = default;
};

// Turns an upright preview into a print and tells how far two prints are apart. The distance is 0
// for the same image and keeps these meanings: up to 0.6 two photos show the same moment (enough
// for a clock vote); up to 0.8 they are worth a second look; above 0.8 they are different scenes.
// Implementations are deterministic and callable from any number of threads at once, so that a
// better description can replace ours behind this interface.
class SceneDescriptor {
public:
    virtual ~SceneDescriptor() = default;
    // Nothing when no print can be made of the image (null, or too small to describe).
    virtual std::optional<ScenePrint> print(const platform::Image& image) const = 0;
    // Nothing for prints that did not come from this descriptor.
    virtual std::optional<float> distance(const ScenePrint& a, const ScenePrint& b) const = 0;
};

// Our description, made to stay close under what differs between two cameras shooting one moment
// (colour rendering, exposure, noise, resolution, 3:2 against 4:3 framing, a small change of
// viewpoint) and to move apart for different places. Six views of the central 4:3 part of the
// image are described alike, each at a working size of 128 × 96: the whole part, its central 80 %
// (a camera framing tighter), and its left, right, top and bottom 55 % (a camera turned a little,
// or the next frame of a panorama). A view holds
//   - gradient-orientation histograms (8 unsigned orientations) of the equalised luminance on a
//     4 × 4 grid with soft cell borders, at two scales, each cell normalised against its own and
//     the image's mean contrast, each scale normalised to unit length;
//   - the low-frequency layout of the equalised luminance (8 × 6 means, centred, unit length);
//   - the grey-world chroma of 4 × 3 cells (log red/green and blue/green of summed channels);
//   - the whole view's orientation histogram, and a 4 × 4 histogram of grey-world chroma with
//     each pixel counting by its brightness, each normalised.
// Equalising the luminance (with a limit on how far a flat area is stretched) makes exposure and
// tone curves nearly irrelevant; grey world cancels a colour cast. The distance is the smallest
// Euclidean distance of the weighted concatenations over the whole/whole, centre/whole and
// opposite-side pairs of views, times one scale factor calibrated on real scenes so that the
// thresholds above keep their meaning.
class GlobalSceneDescriptor final : public SceneDescriptor {
public:
    std::optional<ScenePrint> print(const platform::Image& image) const override;
    std::optional<float> distance(const ScenePrint& a, const ScenePrint& b) const override;

    static constexpr std::size_t length = 6 * (2 * 4 * 4 * 8 + 8 * 6 + 2 * 4 * 3 + 8 + 16);  // six views
};

}  // namespace corvane
