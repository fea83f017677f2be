/*
 * Reads and writes each setting through RegistrySettings under ProgramSettings::Section. Reads
 * check the stored value and fall back to the setting's default, while writes store exactly what
 * they are given. Fractional values are kept as scaled integers that Truncate produces.
 */
#include "app/ProgramSettings.h"

#include "common/RegistrySettings.h"
#include "model/ServiceType.h"

#include <climits>
#include <cmath>

namespace {

int GetInt(const char* entry, int defaultValue)
{
    return RegistrySettings::Instance().GetInt(entry, defaultValue, ProgramSettings::Section);
}

void SetInt(const char* entry, int value)
{
    RegistrySettings::Instance().SetInt(entry, value, ProgramSettings::Section);
}

// Truncates toward zero; outside the int range the nearest int, NaN as 0
// (a plain conversion would be undefined there).
int Truncate(double value)
{
    // The comparisons are false for NaN, so it is caught first, or it would reach the conversion.
    if (std::isnan(value))
        return 0;
    // INT_MAX and INT_MIN are exact as doubles, so 3e9 gives INT_MAX and -3e9 gives INT_MIN.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

int ProgramSettings::StoredVersion()
{
    return GetInt(VersionEntry, 0);
}

int ProgramSettings::VersionToStored(double version)
{
    return Truncate(version * 100000);
}

void ProgramSettings::StoreVersion(double version)
{
    SetInt(VersionEntry, VersionToStored(version));
}

std::string ProgramSettings::PackTemplate()
{
    std::string path;
    RegistrySettings::Instance().GetString(PackTemplateEntry, path, std::string(), Section);
    return path;
}

void ProgramSettings::SetPackTemplate(const std::string& path)
{
    RegistrySettings::Instance().SetString(PackTemplateEntry, path, Section);
}

int ProgramSettings::MountType()
{
    const int mountType = GetInt(MountTypeEntry, MountTypeMissing);
    // Only negative values are remapped, so a non-negative type the catalogue lacks comes back as
    // stored and is checked by the caller against the mount table.
    return mountType < 0 ? MountTypeMissing : mountType;
}

void ProgramSettings::SetMountType(int mountType)
{
    SetInt(MountTypeEntry, mountType);
}

int ProgramSettings::ServiceType()
{
    const int serviceType = GetInt(ServiceTypeEntry, DefaultServiceType);
    // A value outside 0 to ServiceTypeCount - 1 gives 2 rather than the stored number.
    return serviceType >= 0 && serviceType < ServiceTypeCount ? serviceType : DefaultServiceType;
}

void ProgramSettings::SetServiceType(int serviceType)
{
    SetInt(ServiceTypeEntry, serviceType);
}

double ProgramSettings::ClientDiscount()
{
    // Stored 1250 reads as 12.5, and stored 10001 reads as 100.01, which is past
    // MaxClientDiscount, so 0.0 is returned.
    const double percent = GetInt(DiscountEntry, 0) / 100.0;
    return percent >= MinClientDiscount && percent <= MaxClientDiscount ? percent : 0.0;
}

int ProgramSettings::DiscountToStored(double percent)
{
    // A negative discount keeps its sign: -12.5 is stored as -1250.
    return Truncate(percent * 100);
}

void ProgramSettings::SetClientDiscount(double percent)
{
    SetInt(DiscountEntry, DiscountToStored(percent));
}

int ProgramSettings::VatInclusive()
{
    // No range is checked here, so any stored integer comes back.
    return GetInt(VatInclusiveEntry, DefaultVatInclusive);
}

void ProgramSettings::SetVatInclusive(int vatInclusive)
{
    SetInt(VatInclusiveEntry, vatInclusive);
}

int ProgramSettings::Updater()
{
    // Any non-zero value, not only 1, lets the updater start.
    return GetInt(UpdaterEntry, 1);
}
