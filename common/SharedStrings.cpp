/*
 * Defines the program's shared constant texts: the empty string, folder names, a transfer host and
 * image file names. Each object carries QM_STATIC_RANK_COMMON. theEmptyString is defined first,
 * for the reason given beside it. Every other object here is built after it and released before
 * it.
 */
#include "common/SharedStrings.h"

#include "common/StaticOrder.h"
#include "common/TextUtils.h"

// Defined here, before the shared constants, so that the empty string is
// built first and released last of this file's objects: statics of one
// source file are built in the order of their definitions.
const std::string theEmptyString QM_STATIC_RANK_COMMON;

#ifndef QM_TRANSFER_HOST
// A build that does not define QM_TRANSFER_HOST gets this fallback, so theTransferHost still
// exists and holds no text.
#define QM_TRANSFER_HOST ""
#endif

const std::string theEventImagesFolder QM_STATIC_RANK_COMMON = "EventImages";
// The doubled backslash is a single character in the text. The value is the JPEG subfolder of
// theEventImagesFolder, written out as its own literal, so renaming one folder means changing both
// constants.
const std::string theEventImagesJpegFolder QM_STATIC_RANK_COMMON = "EventImages\\JPEG";
const std::string theImagesFolder QM_STATIC_RANK_COMMON = "Images";
const std::string theBrowseFolder QM_STATIC_RANK_COMMON = "Browse";
// The host comes from the build setting above rather than from a literal in this file.
const std::string theTransferHost QM_STATIC_RANK_COMMON = QM_TRANSFER_HOST;
// Image names carry no folder; the folder they are joined with is chosen where they are used.
const std::string theAdvertImage QM_STATIC_RANK_COMMON = "Advert.jpg";
const std::string theLogoImage QM_STATIC_RANK_COMMON = "Logo.jpg";
const std::string theLogoRightImage QM_STATIC_RANK_COMMON = "LogoRight.jpg";
const std::string theSmCalendarPortImage QM_STATIC_RANK_COMMON = "SmCalendarPort.jpg";
const std::string theSmCalendarViewImage QM_STATIC_RANK_COMMON = "SmCalendarView.jpg";
const std::string theLgeCalendarPortImage QM_STATIC_RANK_COMMON = "LgeCalendarPort.jpg";
const std::string theLgeCalendarViewImage QM_STATIC_RANK_COMMON = "LgeCalendarView.jpg";
const std::string theTopBookmarkImage QM_STATIC_RANK_COMMON = "TopBookmark.jpg";
const std::string theBottomBookmarkImage QM_STATIC_RANK_COMMON = "BottomBookmark.jpg";
const std::string theReorderInfoImage QM_STATIC_RANK_COMMON = "ReorderInfo.jpg";
const std::string theCatalogReorderInfoImage QM_STATIC_RANK_COMMON = "CatalogReorderInfo.jpg";
const std::string theClockImage QM_STATIC_RANK_COMMON = "Clock.jpg";
const std::string theGymBagImage QM_STATIC_RANK_COMMON = "GymBag.jpg";
const std::string theAdultApronImage QM_STATIC_RANK_COMMON = "AdultApron.jpg";
const std::string theKidsTShirtImage QM_STATIC_RANK_COMMON = "KidsTShirt.jpg";
const std::string theCaptionBackgroundImage QM_STATIC_RANK_COMMON = "CaptionBackground.jpg";
const std::string theRuler6inImage QM_STATIC_RANK_COMMON = "Ruler6in.jpg";
const std::string thePostLabelLogoImage QM_STATIC_RANK_COMMON = "PostLabelLogo.jpg";
