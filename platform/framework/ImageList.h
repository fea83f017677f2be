#pragma once
// The framework's image list: images of one size, added from bitmaps (a
// wide bitmap gives one image per image width), with an optional mask that
// makes some pixels transparent, drawn by index on a device context.
// A header control shows its sort arrows from one.

#include "platform/framework/DeviceContext.h"
#include "platform/framework/Gdi.h"

#include <cstdint>
#include <vector>

constexpr UINT ILC_MASK = 0x1;
constexpr UINT ILC_COLOR = 0x0;
constexpr UINT ILC_COLOR4 = 0x4;
constexpr UINT ILC_COLOR8 = 0x8;
constexpr UINT ILC_COLOR16 = 0x10;
constexpr UINT ILC_COLOR24 = 0x18;
constexpr UINT ILC_COLOR32 = 0x20;
constexpr UINT ILD_NORMAL = 0x0;
constexpr UINT ILD_TRANSPARENT = 0x1;

struct ImageListData
{
    int width = 0;
    int height = 0;
    UINT flags = 0;
    struct Image
    {
        std::vector<std::uint32_t> pixels; // 0x00RRGGBB, rows top-down
        std::vector<bool> transparent;     // with ILC_MASK
    };
    std::vector<Image> images;
};
using HIMAGELIST = ImageListData*;

class CImageList : public CObject
{
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    BOOL Create(int width, int height, UINT flags, int initial, int grow);
    // From a bitmap resource whose images stand side by side; the mask
    // colour marks transparent pixels (CLR_NONE: none).
    BOOL Create(UINT bitmapId, int width, int grow, COLORREF mask);
    BOOL DeleteImageList();

    // Answers the index of the first image added, or -1.
    int Add(CBitmap* bitmap, CBitmap* mask);
    int Add(CBitmap* bitmap, COLORREF mask);
    BOOL Remove(int index); // -1: every image
    int GetImageCount() const;
    BOOL GetImageSize(int* width, int* height) const;

    // Draws image index with its top-left corner at point (logical).
    BOOL Draw(CDC* dc, int index, POINT point, UINT style);
};

constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
constexpr COLORREF CLR_DEFAULT = 0xFF000000;
