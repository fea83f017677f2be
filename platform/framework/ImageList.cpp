/*
 * Holds images of one width and height in an ImageListData that m_hImageList owns. Create
 * allocates it, DeleteImageList and the destructor free it, and while it is null every other
 * method returns its failure value. Add cuts a bitmap into images that stand side by side and
 * records, for each pixel, whether it is transparent, but only when the list was created with
 * ILC_MASK. Draw copies one image onto a device context through a memory context: in one blit when
 * no pixel is transparent, and in an AND blit followed by an OR blit otherwise.
 */
#include "platform/framework/ImageList.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::~CImageList()
{
    // Frees the data only while the list still holds it, so a list that was never created, or was
    // already deleted, is destroyed without effect.
    DeleteImageList();
}

BOOL CImageList::Create(int width, int height, UINT flags, int, int)
{
    // Fails on a list that is already created, so DeleteImageList must come first, and fails on a
    // width or height of zero or less.
    if (m_hImageList || width <= 0 || height <= 0)
        return FALSE;
    m_hImageList = new ImageListData;
    m_hImageList->width = width;
    m_hImageList->height = height;
    m_hImageList->flags = flags;
    return TRUE;
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(bitmapId))
        return FALSE;
    BITMAP info;
    bitmap.GetBitmap(&info);
    // The image height is the bitmap's height and the image width is the given one, so a 64x16
    // bitmap with width 16 gives four 16x16 images. Any mask colour other than CLR_NONE turns on
    // ILC_MASK, and without that flag Add marks no pixel transparent.
    if (!Create(width, info.bmHeight, mask == CLR_NONE ? ILC_COLOR32 : ILC_COLOR32 | ILC_MASK, 0, grow))
        return FALSE;
    if (Add(&bitmap, mask) < 0) {
        // Undoes the Create above, so a failed load leaves no half-made list and a later Create
        // can succeed.
        DeleteImageList();
        return FALSE;
    }
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    delete m_hImageList;
    m_hImageList = nullptr;
    return TRUE;
}

namespace {

// Cuts bitmap into images of the list's size, left to right; transparent
// says which pixels the mask leaves out.
int AddImages(ImageListData& list, const BitmapHandle& bitmap, const BitmapHandle* mask, COLORREF maskColour)
{
    // A bitmap narrower or shorter than one image adds nothing. A taller one gives only its top
    // rows, and columns past the last whole image are dropped: a 50-wide bitmap at width 16 gives
    // three images.
    if (bitmap.height < list.height || bitmap.width < list.width)
        return -1;
    const int first = static_cast<int>(list.images.size());
    // The colour key in the pixels' 0x00RRGGBB layout. CLR_NONE becomes a value with its top byte
    // set, which no pixel masked to 24 bits can equal, so no pixel matches the key.
    const std::uint32_t key = maskColour == CLR_NONE ? 0xFFFFFFFFu
                                                     : (static_cast<std::uint32_t>(GetRValue(maskColour)) << 16) |
                                                           (static_cast<std::uint32_t>(GetGValue(maskColour)) << 8) |
                                                           GetBValue(maskColour);
    for (int left = 0; left + list.width <= bitmap.width; left += list.width) {
        ImageListData::Image image;
        for (int y = 0; y < list.height; ++y) {
            for (int x = 0; x < list.width; ++x) {
                // Pixels are stored row by row at the bitmap's full width, so column x of the
                // strip that starts at left sits at y*width+left+x. The mask bitmap is read at the
                // same index, and a position past the end of the mask counts as shown.
                const std::size_t at = static_cast<std::size_t>(y) * bitmap.width + left + x;
                const std::uint32_t p = bitmap.pixels[at] & 0xFFFFFF;
                bool clear = false;
                if (list.flags & ILC_MASK) {
                    // With a mask bitmap, any non-black mask pixel makes the pixel transparent and
                    // the colour key is not consulted.
                    if (mask)
                        clear = at < mask->pixels.size() && (mask->pixels[at] & 0xFFFFFF) != 0;
                    else
                        clear = p == key;
                }
                image.pixels.push_back(p);
                image.transparent.push_back(clear);
            }
        }
        list.images.push_back(std::move(image));
    }
    // Images are appended, so the indices of earlier images keep their meaning.
    return first;
}

} // namespace

int CImageList::Add(CBitmap* bitmap, CBitmap* mask)
{
    if (!m_hImageList || !bitmap || !bitmap->m_hObject)
        return -1;
    // When a mask bitmap is given it decides transparency, which is why CLR_NONE is passed as the
    // colour key.
    const auto* maskHandle = mask ? static_cast<const BitmapHandle*>(mask->m_hObject) : nullptr;
    return AddImages(*m_hImageList, *static_cast<const BitmapHandle*>(bitmap->m_hObject), maskHandle, CLR_NONE);
}

int CImageList::Add(CBitmap* bitmap, COLORREF mask)
{
    if (!m_hImageList || !bitmap || !bitmap->m_hObject)
        return -1;
    return AddImages(*m_hImageList, *static_cast<const BitmapHandle*>(bitmap->m_hObject), nullptr, mask);
}

BOOL CImageList::Remove(int index)
{
    if (!m_hImageList)
        return FALSE;
    // -1 empties the list but keeps its size and flags, unlike DeleteImageList.
    if (index == -1) {
        m_hImageList->images.clear();
        return TRUE;
    }
    if (index < 0 || index >= GetImageCount())
        return FALSE;
    // Erasing one image shifts every later image down by one index.
    m_hImageList->images.erase(m_hImageList->images.begin() + index);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return m_hImageList ? static_cast<int>(m_hImageList->images.size()) : 0;
}

BOOL CImageList::GetImageSize(int* width, int* height) const
{
    if (!m_hImageList)
        return FALSE;
    // Either pointer may be null, to ask for only the other dimension.
    if (width)
        *width = m_hImageList->width;
    if (height)
        *height = m_hImageList->height;
    return TRUE;
}

// A masked image is drawn as the platform does: the mask (black where the
// image shows) ANDed onto the context, then the image (black where it is
// transparent) ORed onto it.
BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT)
{
    if (!m_hImageList || !dc || index < 0 || index >= GetImageCount())
        return FALSE;
    const ImageListData& list = *m_hImageList;
    const ImageListData::Image& image = list.images[static_cast<std::size_t>(index)];
    // An image with no transparent pixel takes the single SRCCOPY path below.
    bool masked = false;
    for (bool t : image.transparent)
        masked = masked || t;

    CDC memory;
    memory.CreateCompatibleDC(dc);
    // The memory context takes dc's mapping mode, so the extent below means the same size in both
    // contexts.
    memory.SetMapMode(dc->GetMapMode());
    // The size in the context's logical units, as the difference of two
    // corners, so that its origins do not change it.
    POINT corners[2] = {{0, 0}, {list.width, list.height}};
    dc->DPtoLP(corners, 2);
    const POINT extent{corners[1].x - corners[0].x, corners[1].y - corners[0].y};
    POINT origin{0, 0};
    // The memory context's device origin in its own logical units, so each blit reads from the
    // bitmap's top-left pixel.
    memory.DPtoLP(&origin);

    CBitmap picture;
    picture.CreateBitmap(list.width, list.height, 1, 32, nullptr);
    auto* pixels = static_cast<BitmapHandle*>(picture.m_hObject);
    // Vector assignment copies the stored pixels, so zeroing the transparent ones below leaves the
    // list's own image unchanged.
    pixels->pixels = image.pixels;
    if (!masked) {
        CBitmap* old = memory.SelectObject(&picture);
        dc->BitBlt(point.x, point.y, extent.x, extent.y, &memory, origin.x, origin.y, SRCCOPY);
        memory.SelectObject(old);
        return TRUE;
    }
    CBitmap mask;
    mask.CreateBitmap(list.width, list.height, 1, 32, nullptr);
    auto* maskPixels = static_cast<BitmapHandle*>(mask.m_hObject);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // For a transparent pixel, destination AND white keeps the destination and OR black keeps
        // it again. For a shown pixel, AND black gives 0 and OR colour gives the image colour.
        maskPixels->pixels[i] = image.transparent[i] ? 0xFFFFFF : 0;
        if (image.transparent[i])
            pixels->pixels[i] = 0;
    }
    CBitmap* old = memory.SelectObject(&mask);
    dc->BitBlt(point.x, point.y, extent.x, extent.y, &memory, origin.x, origin.y, SRCAND);
    memory.SelectObject(&picture);
    dc->BitBlt(point.x, point.y, extent.x, extent.y, &memory, origin.x, origin.y, SRCPAINT);
    // Puts the memory context's original bitmap back before the local bitmaps are destroyed.
    memory.SelectObject(old);
    return TRUE;
}
