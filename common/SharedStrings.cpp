#include "common/SharedStrings.h"

#include "common/TextUtils.h"

// Defined here, before the shared constants, so that the empty string is
// built first and released last of this file's objects: statics of one
// source file are built in the order of their definitions.
const std::string theEmptyString;

#ifndef QM_TRANSFER_HOST
#define QM_TRANSFER_HOST ""
#endif

const std::string theEventImagesFolder = "EventImages";
const std::string theEventImagesJpegFolder = "EventImages\\JPEG";
const std::string theImagesFolder = "Images";
const std::string theBrowseFolder = "Browse";
const std::string theTransferHost = QM_TRANSFER_HOST;
const std::string theAdvertImage = "Advert.jpg";
const std::string theLogoImage = "Logo.jpg";
const std::string theLogoRightImage = "LogoRight.jpg";
const std::string theSmCalendarPortImage = "SmCalendarPort.jpg";
const std::string theSmCalendarViewImage = "SmCalendarView.jpg";
const std::string theLgeCalendarPortImage = "LgeCalendarPort.jpg";
const std::string theLgeCalendarViewImage = "LgeCalendarView.jpg";
const std::string theTopBookmarkImage = "TopBookmark.jpg";
const std::string theBottomBookmarkImage = "BottomBookmark.jpg";
const std::string theReorderInfoImage = "ReorderInfo.jpg";
const std::string theCatalogReorderInfoImage = "CatalogReorderInfo.jpg";
const std::string theClockImage = "Clock.jpg";
const std::string theGymBagImage = "GymBag.jpg";
const std::string theAdultApronImage = "AdultApron.jpg";
const std::string theKidsTShirtImage = "KidsTShirt.jpg";
const std::string theCaptionBackgroundImage = "CaptionBackground.jpg";
const std::string theRuler6inImage = "Ruler6in.jpg";
const std::string thePostLabelLogoImage = "PostLabelLogo.jpg";
