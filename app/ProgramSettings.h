#pragma once
// The program's settings: the complete list, each with its default, all in
// the section "Settings" under the application's key, read and written
// through RegistrySettings. A read that finds nothing gives the default and
// stores nothing; each setting is written by the control or command that
// changes it, never at exit. A failed write is ignored.

#include <string>

class ProgramSettings
{
public:
    static constexpr const char* Section = "Settings";
    static constexpr const char* VersionEntry = "Version";
    static constexpr const char* PackTemplateEntry = "PackTemplate";
    static constexpr const char* MountTypeEntry = "MountType";
    static constexpr const char* ServiceTypeEntry = "ServiceType";
    static constexpr const char* DiscountEntry = "MKDiscount";
    static constexpr const char* VatInclusiveEntry = "VATInclusive";
    static constexpr const char* UpdaterEntry = "Updater";

    // "Version": the version that last ran, times 100000; 0 when missing.
    static int StoredVersion();
    // Stores version times 100000, truncated toward zero: 2.453 is 245299.
    static void StoreVersion(double version);
    static int VersionToStored(double version);

    // "PackTemplate": the pack template last opened or saved under a new
    // name; empty when missing.
    static std::string PackTemplate();
    static void SetPackTemplate(const std::string& path);

    // "MountType": the set's mount type at start-up. Missing reads as
    // MountTypeMissing, and so does any negative value (-1 among them);
    // start-up then stores 1.
    static constexpr int MountTypeMissing = -1;
    static constexpr int DefaultMountType = 1;
    static int MountType();
    static void SetMountType(int mountType);

    // "ServiceType": 0 "Return Only", 1 "Data Entry and Return", 2 "Full
    // Service"; 2 when missing or any other value.
    static constexpr int DefaultServiceType = 2;
    static int ServiceType();
    static void SetServiceType(int serviceType);

    // "MKDiscount": the client's discount with the lab in hundredths of a
    // percent (1250 is 12.5 percent); 0 when missing or beyond the limits
    // below, which the discount field keeps to as well: no more than the
    // whole charge off, no more than the charge again on top.
    static constexpr double MaxClientDiscount = 100.0;
    static constexpr double MinClientDiscount = -100.0;
    static double ClientDiscount();
    // Stores percent times 100 truncated toward zero: 1.15 is stored as 114
    // (1.15 x 100 is 114.99999999999999). Beyond the integer range the
    // nearest integer is stored.
    static void SetClientDiscount(double percent);
    static int DiscountToStored(double percent);

    // "VATInclusive": 1 shows the lab charges with VAT; 20 when missing,
    // which the VAT box shows as off.
    static constexpr int DefaultVatInclusive = 20;
    static int VatInclusive();
    static void SetVatInclusive(int vatInclusive);

    // "Updater": 0 stops the start of the updater; 1 when missing. The
    // program never writes it.
    static int Updater();
};
