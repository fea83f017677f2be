#pragma once
// Named constant texts shared by every program that carries the common
// library: the folder names under which the lab's wider system keeps event
// images, the file names of its fixed artwork and product pictures, and the
// host name of the lab's file-transfer server. Built at start-up, released at
// exit, never changed in between.

#include <string>

extern const std::string theEventImagesFolder;
extern const std::string theEventImagesJpegFolder;
extern const std::string theImagesFolder;
extern const std::string theBrowseFolder;
// The host name of the lab's FTP server. It belongs to the deployment, not to
// the code: it is empty unless the build is configured with
// -DQM_TRANSFER_HOST=<host name>.
extern const std::string theTransferHost;
extern const std::string theAdvertImage;
extern const std::string theLogoImage;
extern const std::string theLogoRightImage;
extern const std::string theSmCalendarPortImage;
extern const std::string theSmCalendarViewImage;
extern const std::string theLgeCalendarPortImage;
extern const std::string theLgeCalendarViewImage;
extern const std::string theTopBookmarkImage;
extern const std::string theBottomBookmarkImage;
extern const std::string theReorderInfoImage;
extern const std::string theCatalogReorderInfoImage;
extern const std::string theClockImage;
extern const std::string theGymBagImage;
extern const std::string theAdultApronImage;
extern const std::string theKidsTShirtImage;
extern const std::string theCaptionBackgroundImage;
extern const std::string theRuler6inImage;
extern const std::string thePostLabelLogoImage;
