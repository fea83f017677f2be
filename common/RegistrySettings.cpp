/*
 * Keeps integers, flags and texts in the application's profile through the current CWinApp, and
 * saves and restores window placements as ten integers each. Every accessor first asks App for a
 * live application. With none, reads give their default and writes answer false. A placement
 * passes through the placementFields table, which pairs each entry suffix with a getter and a
 * setter. Saving, loading and restoring therefore all visit the same ten fields in the same order.
 */
#include "common/RegistrySettings.h"

namespace {

// The stored fields of a placement, in the order in which they are written
// and read.
struct PlacementField
{
    const char* suffix;
    int (*get)(const WINDOWPLACEMENT&);
    void (*set)(WINDOWPLACEMENT&, int);
};

// An entry's name is the caller's prefix plus a suffix: prefix "Main" gives "MainWpFlags" through
// "MainWpShow".
const PlacementField placementFields[] = {
    {"WpFlags", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.flags); },
     [](WINDOWPLACEMENT& p, int v) { p.flags = static_cast<UINT>(v); }},
    {"WpMaxx", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.ptMaxPosition.x); },
     [](WINDOWPLACEMENT& p, int v) { p.ptMaxPosition.x = v; }},
    {"WpMaxy", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.ptMaxPosition.y); },
     [](WINDOWPLACEMENT& p, int v) { p.ptMaxPosition.y = v; }},
    {"WpMinx", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.ptMinPosition.x); },
     [](WINDOWPLACEMENT& p, int v) { p.ptMinPosition.x = v; }},
    {"WpMiny", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.ptMinPosition.y); },
     [](WINDOWPLACEMENT& p, int v) { p.ptMinPosition.y = v; }},
    {"WpNorB", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.rcNormalPosition.bottom); },
     [](WINDOWPLACEMENT& p, int v) { p.rcNormalPosition.bottom = v; }},
    {"WpNorL", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.rcNormalPosition.left); },
     [](WINDOWPLACEMENT& p, int v) { p.rcNormalPosition.left = v; }},
    {"WpNorR", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.rcNormalPosition.right); },
     [](WINDOWPLACEMENT& p, int v) { p.rcNormalPosition.right = v; }},
    {"WpNorT", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.rcNormalPosition.top); },
     [](WINDOWPLACEMENT& p, int v) { p.rcNormalPosition.top = v; }},
    {"WpShow", [](const WINDOWPLACEMENT& p) { return static_cast<int>(p.showCmd); },
     [](WINDOWPLACEMENT& p, int v) { p.showCmd = static_cast<UINT>(v); }},
};

} // namespace

RegistrySettings::RegistrySettings() : app_(AfxGetApp())
{}

RegistrySettings& RegistrySettings::Instance()
{
    static RegistrySettings* instance = new RegistrySettings(); // lives until the process ends
    return *instance;
}

CWinApp* RegistrySettings::App() const
{
    // The check runs on every call. If the application object has gone since the last call, it is
    // replaced by AfxGetApp's current one, which may itself be null.
    if (!CWinApp::IsLive(app_))
        app_ = AfxGetApp();
    return app_;
}

int RegistrySettings::GetInt(const std::string& entry, int defaultValue, const std::string& section) const
{
    CWinApp* app = App();
    if (!app)
        return defaultValue;
    return static_cast<int>(app->GetProfileInt(section.c_str(), entry.c_str(), defaultValue));
}

bool RegistrySettings::SetInt(const std::string& entry, int value, const std::string& section)
{
    CWinApp* app = App();
    // False both with no application and when the profile write fails; the two cases are not told
    // apart.
    return app && app->WriteProfileInt(section.c_str(), entry.c_str(), value);
}

bool RegistrySettings::GetBool(const std::string& entry, bool defaultValue, const std::string& section) const
{
    // The default goes in as 1 or 0, so a missing entry gives back defaultValue itself.
    return GetInt(entry, defaultValue ? 1 : 0, section) != 0;
}

void RegistrySettings::GetString(const std::string& entry, std::string& out, const std::string& defaultValue,
                                 const std::string& section) const
{
    CWinApp* app = App();
    if (!app) {
        out = defaultValue;
        return;
    }
    out = app->GetProfileString(section.c_str(), entry.c_str(), defaultValue.c_str()).str();
}

bool RegistrySettings::SetString(const std::string& entry, const std::string& value, const std::string& section)
{
    CWinApp* app = App();
    return app && app->WriteProfileString(section.c_str(), entry.c_str(), value.c_str());
}

void RegistrySettings::SaveWindowPlacement(CWnd& window, const std::string& prefix)
{
    WINDOWPLACEMENT placement;
    window.GetWindowPlacement(&placement);
    // Each SetInt result is dropped, so a failed write of one field neither stops the others nor
    // shows in any result.
    for (const PlacementField& f : placementFields)
        SetInt(prefix + f.suffix, f.get(placement), WindowPlacementSection);
}

void RegistrySettings::LoadWindowPlacement(WINDOWPLACEMENT& placement, const std::string& prefix) const
{
    for (const PlacementField& f : placementFields)
        f.set(placement, GetInt(prefix + f.suffix, f.get(placement), WindowPlacementSection));
}

bool RegistrySettings::RestoreWindowPlacement(CWnd& window, const std::string& prefix)
{
    WINDOWPLACEMENT placement;
    // The window's current placement is read first. It supplies the values that
    // LoadWindowPlacement keeps for entries never saved.
    window.GetWindowPlacement(&placement);
    LoadWindowPlacement(placement, prefix);
    // The result only says whether the window accepted the placement, not whether any entry was
    // found.
    return window.SetWindowPlacement(&placement) != FALSE;
}
