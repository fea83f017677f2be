#pragma once
// The header of a report-style list view: one item per column, with the
// column's text, its format (justification, reading order, whether it shows
// its text and an image, the image's side) and the index of its image in the
// header's image list. The header is part of the list view's model (the
// columns of its WindowState); CListCtrl::GetHeaderCtrl gives its handle.

#include "platform/framework/Window.h"

class CImageList;

constexpr UINT HDI_WIDTH = 0x0001;
constexpr UINT HDI_TEXT = 0x0002;
constexpr UINT HDI_FORMAT = 0x0004;
constexpr UINT HDI_IMAGE = 0x0020;

constexpr int HDF_LEFT = 0x0000;
constexpr int HDF_RIGHT = 0x0001;
constexpr int HDF_CENTER = 0x0002;
constexpr int HDF_JUSTIFYMASK = 0x0003;
constexpr int HDF_RTLREADING = 0x0004;
constexpr int HDF_SORTDOWN = 0x0200;
constexpr int HDF_SORTUP = 0x0400;
constexpr int HDF_IMAGE = 0x0800;
constexpr int HDF_BITMAP_ON_RIGHT = 0x1000;
constexpr int HDF_BITMAP = 0x2000;
constexpr int HDF_STRING = 0x4000;

struct HDITEM
{
    UINT mask = 0;
    int cxy = 0;             // HDI_WIDTH
    char* pszText = nullptr; // HDI_TEXT: buffer to fill (GetItem) or text to set
    int cchTextMax = 0;
    int fmt = 0;    // HDI_FORMAT
    int iImage = 0; // HDI_IMAGE
};

class CHeaderCtrl : public CWnd
{
public:
    int GetItemCount() const;
    // Fill or change the members that mask names; FALSE for no such item.
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    // The images that items with HDF_IMAGE show (the caller keeps the list);
    // returns the former list.
    CImageList* SetImageList(CImageList* images);
    CImageList* GetImageList() const;
};
