#pragma once
// The main window's surroundings as the program meets them, for the
// benchmarks: a program folder of its own holding a generated catalogue of
// the given size and a full pack-template file, a settings folder of its
// own, and the application object whose settings live there.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "FullSet.h"
#include "GeneratedCatalogue.h"
#include "app/QuillmarkApp.h"
#include "platform/system/ProgramFolder.h"
#include "tests/model/PackTemplateText.h"

class MainWindowFolder
{
public:
    explicit MainWindowFolder(int products)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
        if (!::mkdtemp(&pattern[0]))
            throw std::runtime_error("mkdtemp failed");
        folder_ = pattern + "/";
        // The lab's file has CR LF line ends.
        std::string catalogue;
        for (char c : GeneratedCatalogue(products)) {
            if (c == '\n')
                catalogue += '\r';
            catalogue += c;
        }
        Write(folder_ + "ProductCatalog.csv", catalogue);
        // The template names its products by their short names.
        LoadGlobalCatalogue(products);
        templatePath_ = folder_ + "Packs.csv";
        Write(templatePath_, pack_test::WriteSetBytes(FullSet(products)));

        if (const char* config = std::getenv("XDG_CONFIG_HOME")) {
            savedConfig_ = config;
            hadConfig_ = true;
        }
        ::setenv("XDG_CONFIG_HOME", (folder_ + "config").c_str(), 1);
        SetProgramFolderOverride(folder_);
        app_.SetRegistryKey("MarlowKettering");
    }

    ~MainWindowFolder()
    {
        SetProgramFolderOverride("");
        if (hadConfig_)
            ::setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    MainWindowFolder(const MainWindowFolder&) = delete;
    MainWindowFolder& operator=(const MainWindowFolder&) = delete;

    // A 33-pack template file in the program folder.
    const std::string& TemplatePath() const { return templatePath_; }

private:
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string folder_;
    std::string templatePath_;
    std::string savedConfig_;
    bool hadConfig_ = false;
    CQuillmarkApp app_;
};
