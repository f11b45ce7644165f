// The white balance texts that the camera library writes into the form. The
// fixed ones are also the items of the form's white balance list (the combo box
// IDC_WHITE_BALANCE of noctilog/res/NoctilogDlg.ui), which must hold each of
// them: a reading then selects its item.
#pragma once

inline constexpr const char* kWhiteBalanceAutomatic = "Automatique";
inline constexpr const char* kWhiteBalanceIndoor = "Int\xE9rieur";
inline constexpr const char* kWhiteBalanceOutdoor = "Ext\xE9rieur";
inline constexpr const char* kWhiteBalanceFluorescent = "FL";

// The texts of a manual white balance: by the red and blue gains' percents, or
// by a colour temperature in kelvin.
inline constexpr const char* kWhiteBalanceManualGains = "Manuel (R:%d%%,B:%d%%)";
inline constexpr const char* kWhiteBalanceManualKelvin = "Manuel (%lld K)";

// The fixed texts, as the form's list must hold them.
inline constexpr const char* kWhiteBalanceFixedTexts[] = {kWhiteBalanceAutomatic, kWhiteBalanceIndoor,
                                                          kWhiteBalanceOutdoor, kWhiteBalanceFluorescent};
