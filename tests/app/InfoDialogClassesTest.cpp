// The information dialogs' run-time classes: three are dynamic classes on
// the dialog class, the About box answers the dialog class's own.
#include "app/AboutDlg.h"
#include "app/ChargesDisclaimerDlg.h"
#include "app/MountTypesDlg.h"
#include "app/SoftwareChangesDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(InfoDialogClasses, DynamicClassesNameThemselvesOnTheDialogClass)
{
    // Each dialog is held as a CDialog pointer, so GetRuntimeClass below answers for the dialog's
    // own class; it is paired with the name that class must report.
    const std::pair<std::unique_ptr<CDialog>, const char*> dialogs[] = {
        {std::make_unique<MountTypesDlg>(), "MountTypesDlg"},
        {std::make_unique<ChargesDisclaimerDlg>(), "ChargesDisclaimerDlg"},
        {std::make_unique<SoftwareChangesDlg>(), "SoftwareChangesDlg"},
    };
    for (const auto& d : dialogs) {
        const CRuntimeClass* cls = d.first->GetRuntimeClass();
        EXPECT_STREQ(d.second, cls->m_lpszClassName);
        // The base link must lead straight to CDialog, with no class in between.
        EXPECT_EQ(RUNTIME_CLASS(CDialog), cls->m_pBaseClass) << d.second;
        // IsKindOf follows the base links, so both CDialog and CWnd must match.
        EXPECT_TRUE(d.first->IsKindOf(RUNTIME_CLASS(CDialog)));
        EXPECT_TRUE(d.first->IsKindOf(RUNTIME_CLASS(CWnd)));
    }
    EXPECT_EQ(RUNTIME_CLASS(MountTypesDlg), MountTypesDlg().GetRuntimeClass());
    // Two sibling dialog classes must not match each other.
    EXPECT_FALSE(SoftwareChangesDlg().IsKindOf(RUNTIME_CLASS(MountTypesDlg)));
}

TEST(InfoDialogClasses, TheAboutBoxHasNoClassOfItsOwn)
{
    CAboutDlg about;
    // The About box must answer with CDialog's run-time class itself.
    EXPECT_EQ(RUNTIME_CLASS(CDialog), about.GetRuntimeClass());
    EXPECT_STREQ("CDialog", about.GetRuntimeClass()->m_lpszClassName);
}

} // namespace
