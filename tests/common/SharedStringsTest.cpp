/*
 * Checks the program-wide string constants: each folder and image file name against its exact
 * text, and the transfer host against the value given at build time. Each case pairs a pointer to
 * a constant with the text it must equal, so one loop compares them all.
 */
#include "common/SharedStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SharedStrings, HoldTheirTextsExactly)
{
    const std::vector<std::pair<const std::string*, std::string>> cases = {
        {&theEventImagesFolder, "EventImages"},
        {&theEventImagesJpegFolder, "EventImages\\JPEG"},
        {&theImagesFolder, "Images"},
        {&theBrowseFolder, "Browse"},
        {&theAdvertImage, "Advert.jpg"},
        {&theLogoImage, "Logo.jpg"},
        {&theLogoRightImage, "LogoRight.jpg"},
        {&theSmCalendarPortImage, "SmCalendarPort.jpg"},
        {&theSmCalendarViewImage, "SmCalendarView.jpg"},
        {&theLgeCalendarPortImage, "LgeCalendarPort.jpg"},
        {&theLgeCalendarViewImage, "LgeCalendarView.jpg"},
        {&theTopBookmarkImage, "TopBookmark.jpg"},
        {&theBottomBookmarkImage, "BottomBookmark.jpg"},
        {&theReorderInfoImage, "ReorderInfo.jpg"},
        {&theCatalogReorderInfoImage, "CatalogReorderInfo.jpg"},
        {&theClockImage, "Clock.jpg"},
        {&theGymBagImage, "GymBag.jpg"},
        {&theAdultApronImage, "AdultApron.jpg"},
        {&theKidsTShirtImage, "KidsTShirt.jpg"},
        {&theCaptionBackgroundImage, "CaptionBackground.jpg"},
        {&theRuler6inImage, "Ruler6in.jpg"},
        {&thePostLabelLogoImage, "PostLabelLogo.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*c.first, c.second);
    // "EventImages" is 11 characters and "JPEG" is 4, so 11 + 1 + 4 = 16 shows that the escape in
    // the source made a single backslash.
    EXPECT_EQ(theEventImagesJpegFolder.size(), 16u); // one backslash
}

TEST(SharedStrings, TransferHostIsTheConfiguredDeploymentValue)
{
#ifdef QM_TRANSFER_HOST
    // The host comes only from the build definition, so this test follows whatever the build sets.
    EXPECT_EQ(theTransferHost, QM_TRANSFER_HOST);
#else
    // No host name is built into the program.
    EXPECT_EQ(theTransferHost, "");
#endif
}

} // namespace
