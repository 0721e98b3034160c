// The image support layer: image files, off-screen context bitmaps and their drawing, on Qt.
//
// Images and context bitmaps are referred to by an unsigned 32-bit index that the layer hands
// out; indices are never reused, and an index of one kind is unknown to the functions of the
// other. Every function checks its index: an unknown or destroyed one does nothing and gives
// false, 0 or a null pointer. A "device context" is a QPainter that is active on its device.
// All calls come from the GUI thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class QImage;
class QPainter;

// The index that stands for "no image" (a file that cannot be read, a refused size).
constexpr uint32_t kImageLibNoIndex = 0xFFFFFFFFu;

// Image type codes. kImageTypeAuto reads the type from the file's content; for encoding it
// means the image's own type, PNG when it has none that can be written.
constexpr uint32_t kImageTypeAuto = 0;
constexpr uint32_t kImageTypeBmp = 1;
constexpr uint32_t kImageTypeJpeg = 2;
constexpr uint32_t kImageTypePng = 3;
constexpr uint32_t kImageTypeGif = 4; // read only
constexpr uint32_t kImageTypeIco = 5;

// Neither side of an image or a context bitmap may exceed this many pixels, nor its area
// kImageLibMaxPixels (256 MB at 32 bits); larger ones are refused. Qt's own limit on what a
// decoder may allocate is set from them (32 bits a pixel), for every image the program reads, so
// that a file whose size the reader cannot tell before decoding is still refused at the cap.
constexpr int32_t kImageLibMaxSide = 20000;
constexpr int64_t kImageLibMaxPixels = 64'000'000;

// Start-up check that the codecs of the types above are available; throws EInitError
// "Cannot initialize " followed by the file name of `libraryPath` and a full stop when not.
void InitImageLib(const std::string& libraryPath);
// Destroys every image and context bitmap that is still alive.
void FreeImageLib();

// Context bitmaps: an off-screen image with a painter on it. Bits per pixel 16 (RGB 5-6-5), 24
// (RGB 8-8-8) or 32 (ARGB, premultiplied); 0 takes the depth of the reference device (24 when
// there is none or it is not one of these). Other depths cannot be painted on and are refused.
// The new bitmap is black (transparent at 32 bits).
uint32_t ImageLib_ContextBitmap_Create(QPainter* hRefDC, int32_t lWidth, int32_t lHeight, uint8_t nBpp);
// 1 when the bitmap existed and is gone, 0 otherwise.
uint32_t ImageLib_ContextBitmap_Destroy(uint32_t uIndex);
// The bitmap's image (the painter's device), null for an unknown index.
QImage* ImageLib_ContextBitmap_GetHandle(uint32_t uIndex);
// The painter active on the bitmap, null for an unknown index.
QPainter* ImageLib_ContextBitmap_GetDC(uint32_t uIndex);
uint32_t ImageLib_ContextBitmap_GetWidth(uint32_t uIndex);
uint32_t ImageLib_ContextBitmap_GetHeight(uint32_t uIndex);
uint32_t ImageLib_ContextBitmap_GetBpp(uint32_t uIndex);
// Fills the whole bitmap with an RGBQUAD colour (blue in the low byte), whatever the
// painter's transformation and clipping; the reserved byte is ignored and the fill is opaque.
void ImageLib_ContextBitmap_Clear(uint32_t uIndex, uint32_t dwColor);
// Copies the top-left uWidth x uHeight pixels of the bitmap (no more than it has) onto hDest
// at (iX, iY), unscaled. Drawing a bitmap onto its own painter does nothing.
void ImageLib_ContextBitmap_Draw(uint32_t uIndex, QPainter* hDest, int32_t iX, int32_t iY, uint32_t uWidth,
                                 uint32_t uHeight);

// Images. A file or buffer that cannot be decoded, is not of the given type (other than
// kImageTypeAuto) or is too large gives kImageLibNoIndex. Paths are UTF-8.
uint32_t ImageLib_CreateFromFile(const std::string& lpPath, uint32_t uImageType);
uint32_t ImageLib_CreateFromBuffer(const uint8_t* data, uint32_t size, uint32_t uImageType);
// Whether the file is an image whose size passes the caps above (read from its header alone):
// what tells "too large" from "unreadable" after a file gave kImageLibNoIndex.
bool ImageLib_IsTooLarge(const std::string& lpPath);

namespace tvx::render {
// The image of a file as the readers above take it (within the caps); a null image otherwise.
QImage ReadImageFile(const std::string& path);
} // namespace tvx::render
// A new white image (transparent at 32 bits). Bits per pixel 1 (black and white), 4 or 8
// (256 greys; 4 becomes 8), 16, 24 or 32 (ARGB); other values are refused.
uint32_t ImageLib_Create(uint32_t uWidth, uint32_t uHeight, uint8_t bitsPerPixel, uint32_t uImageType);
bool ImageLib_Destroy(uint32_t uImageIndex);

uint32_t ImageLib_GetWidth(uint32_t uImageIndex);
uint32_t ImageLib_GetHeight(uint32_t uImageIndex);
// 1, 8, 16, 24 or 32: colour images without alpha count as 24, with alpha as 32.
uint16_t ImageLib_GetBpp(uint32_t uImageIndex);
// The type code of the file or buffer the image came from, or the one given to ImageLib_Create;
// kImageTypeAuto for other formats.
uint32_t ImageLib_GetType(uint32_t uImageIndex);
// The size in bytes of the image's pixel data.
uint32_t ImageLib_GetSize(uint32_t uImageIndex);

// Scales the image to exactly cX x cY pixels (the caller keeps the proportions). uQuality 0 is
// fast (nearest pixel), any other value smooth. A zero or too large size changes nothing.
void ImageLib_Resample(uint32_t uImageIndex, uint32_t cX, uint32_t cY, uint8_t uQuality);
// Draws the image at its own size with its top-left corner at (X, Y).
void ImageLib_Draw(uint32_t uImageIndex, QPainter* hCanvas, int32_t X, int32_t Y);
// Draws the image scaled into the rectangle (X, Y, uWidth, uHeight), smoothly when smooth is set.
void ImageLib_Draw2(uint32_t uImageIndex, QPainter* hCanvas, int32_t X, int32_t Y, uint32_t uWidth, uint32_t uHeight,
                    bool smooth);

// In-place transforms; false for an unknown index.
bool ImageLib_GrayScale(uint32_t uImageIndex);   // 8 bits of grey, alpha kept when there is one
bool ImageLib_Flip(uint32_t uImageIndex);        // upside down
bool ImageLib_Mirror(uint32_t uImageIndex);      // left to right
bool ImageLib_RotateLeft(uint32_t uImageIndex);  // a quarter turn counter-clockwise
bool ImageLib_RotateRight(uint32_t uImageIndex); // a quarter turn clockwise
// Keeps the pixels with left <= x < right and top <= y < bottom (cut to the image); a rectangle
// that leaves nothing is refused and the image stays as it was.
bool ImageLib_Crop(uint32_t uImageIndex, int32_t left, int32_t top, int32_t right, int32_t bottom);

// Writes the image as a file of the given type, whole or not at all: 1 on success, 0 otherwise.
int32_t ImageLib_Save(uint32_t uImageIndex, const std::string& lpPath, uint32_t uImageType);
// The image encoded as a file of the given type; false (and an empty buffer) when it cannot be.
bool ImageLib_EncodeToBuffer(uint32_t uImageIndex, std::vector<uint8_t>& buffer, uint32_t uImageType);

// JPEG quality of ImageLib_Save and ImageLib_EncodeToBuffer, 1 to 100 (default 75); values
// outside are clamped.
void ImageLib_SetJpegQuality(uint8_t uQuality);
uint8_t ImageLib_GetJpegQuality();
