// The form's capture settings as a camera gave them, whichever way it was read
// (vendor requests or video node): what OnWebCam writes into the form.
#pragma once

#include <optional>
#include <string>

// The form's values; none for a member that keeps what it holds.
struct CameraSettings {
    std::optional<int> sharpness;
    std::optional<std::string> whiteBalance;
    std::optional<int> gamma;
    std::optional<int> saturation;
    std::optional<int> brightness;
    std::optional<int> contrast;
    std::optional<int> gain;
    std::optional<std::string> shutterSpeed;
    std::optional<int> framesPerSecond;
};
