#pragma once
// The program's settings: entries of section "Settings" (read and written
// through RegistrySettings) and their defaults where more than one place
// reads them.

namespace settings {
constexpr const char* Section = "Settings";
constexpr const char* Version = "Version";
constexpr const char* PackTemplate = "PackTemplate";
constexpr const char* MountType = "MountType";
constexpr const char* ServiceType = "ServiceType";
constexpr const char* MKDiscount = "MKDiscount";
constexpr const char* VATInclusive = "VATInclusive";
constexpr const char* Updater = "Updater";
}  // namespace settings
