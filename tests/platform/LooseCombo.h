#pragma once
// A combo box that no dialog holds, on a window state of its own, for tests
// that fill it and look at its entries.

#include "platform/framework/Controls.h"

#include <string>
#include <vector>

struct LooseCombo
{
    explicit LooseCombo(DWORD style = 0)
    {
        window.style = style;
        combo.Attach(&window);
    }
    ~LooseCombo() { combo.Detach(); }
    LooseCombo(const LooseCombo&) = delete;
    LooseCombo& operator=(const LooseCombo&) = delete;
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const ListEntry& e : window.entries)
            texts.push_back(e.text);
        return texts;
    }
    WindowState window{nullptr, ControlKind::ComboBox, 1001};
    CComboBox combo;
};
