#pragma once
// The one process-wide accessor of the persistent settings: integers, flags
// and texts by entry and section, under the application's registry key, and
// window placements kept in section "WndPos" (ten integers per window, named
// by the caller's prefix and a fixed suffix).

#include "platform/framework/WinApp.h"
#include "platform/framework/Window.h"

#include <string>

class RegistrySettings
{
public:
    // Made on the first call, which must come after the application object
    // exists; never destroyed.
    static RegistrySettings& Instance();

    // The stored integer, or defaultValue when the entry is missing.
    int GetInt(const std::string& entry, int defaultValue, const std::string& section) const;
    bool SetInt(const std::string& entry, int value, const std::string& section);
    // The integer (default 1 or 0) is not 0: a stored 20 reads as true.
    bool GetBool(const std::string& entry, bool defaultValue, const std::string& section) const;
    // out becomes the stored text, or defaultValue when the entry is missing.
    void GetString(const std::string& entry, std::string& out, const std::string& defaultValue,
                   const std::string& section) const;
    bool SetString(const std::string& entry, const std::string& value, const std::string& section);

    void SaveWindowPlacement(CWnd& window, const std::string& prefix);
    // Each field takes its stored value; a missing entry leaves the field as it is.
    void LoadWindowPlacement(WINDOWPLACEMENT& placement, const std::string& prefix) const;
    bool RestoreWindowPlacement(CWnd& window, const std::string& prefix);

    static constexpr const char* WindowPlacementSection = "WndPos";

private:
    RegistrySettings();
    CWinApp* App() const;

    // The application current at first use. Should that object go (tests
    // make several), the one current then is taken instead of a dangling one.
    mutable CWinApp* app_;
};
