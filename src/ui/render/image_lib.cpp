// The image support layer on QImage and QPainter: a table of images and context bitmaps by index.
#include "ui/render/image_lib.h"

#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace {

// Keeps decoded images and paintable bitmaps in one process-wide table and hands callers plain
// indexes to them. Reading goes from a file or memory buffer through a size-capped QImageReader
// into AddImage, which stores the result under a new index; the transforms replace a stored image
// in place, and saving encodes it into memory before anything is written out. Context bitmaps live
// beside the images, each with a painter that stays open on it. An unknown index is answered with
// zero, null, false or no action, not with an exception. Only InitImageLib throws, when a needed
// codec is absent.
struct TImageEntry {
  QImage Image;
  // The type named by the caller or recognised in the content. Transforms leave it alone, and
  // WriteFormat falls back on it when the caller asks for kImageTypeAuto.
  uint32_t Type = kImageTypeAuto;
};

// The painter is declared after the image, so it ends before the image goes.
struct TContextBitmap {
  // Held on the heap because the painter keeps a pointer to the image: moving this struct into the
  // map must not change the image's address.
  std::unique_ptr<QImage> Image;
  std::unique_ptr<QPainter> Painter;
  uint8_t Bpp = 0;
};

struct TImageTable {
  std::map<uint32_t, TImageEntry> Images;
  std::map<uint32_t, TContextBitmap> Bitmaps;
  // One sequence for both kinds, so that an index of one kind is never valid for the other.
  uint32_t NextIndex = 0;
  // Applies to every JPEG written afterwards, whichever image it comes from.
  uint8_t JpegQuality = 75;

  // Stops at kImageLibNoIndex instead of wrapping round, so an index is never given out twice and
  // a stale one cannot reach a newer object.
  uint32_t TakeIndex() { return NextIndex == kImageLibNoIndex ? kImageLibNoIndex : NextIndex++; }
};

TImageTable& Table() {
  static TImageTable table;
  return table;
}

struct TTypeName {
  uint32_t Type;
  const char* Format; // Qt's format name
  bool Writable;
};

// A row is needed for a type to be asked for by number; kImageTypeAuto has none, so FindType
// returns null for it. GIF is read only, because Qt has no GIF writer.
constexpr std::array<TTypeName, 5> kTypeNames{{
    {kImageTypeBmp, "bmp", true},
    {kImageTypeJpeg, "jpeg", true},
    {kImageTypePng, "png", true},
    {kImageTypeGif, "gif", false},
    {kImageTypeIco, "ico", true},
}};

const TTypeName* FindType(uint32_t type) {
  for (const auto& t : kTypeNames)
    if (t.Type == type) return &t;
  return nullptr;
}

uint32_t TypeOfFormat(const QByteArray& format) {
  const QByteArray name = format.toLower();
  // Qt knows JPEG under two names, and the table holds just one of them. A format that Qt reads
  // but the table lacks ends as kImageTypeAuto, and such an image is later saved as PNG.
  if (name == "jpg") return kImageTypeJpeg;
  for (const auto& t : kTypeNames)
    if (name == t.Format) return t.Type;
  return kImageTypeAuto;
}

// The 64-bit parameters take both signed and unsigned callers: a uint32_t side of 4294967295 stays
// large and is refused, where an int would turn it into -1. The sides are tested before the
// product, so only bounded values are multiplied.
bool SizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kImageLibMaxSide && height <= kImageLibMaxSide &&
         width * height <= kImageLibMaxPixels;
}

TImageEntry* FindImage(uint32_t index) {
  auto it = Table().Images.find(index);
  return it == Table().Images.end() ? nullptr : &it->second;
}

TContextBitmap* FindBitmap(uint32_t index) {
  auto it = Table().Bitmaps.find(index);
  return it == Table().Bitmaps.end() ? nullptr : &it->second;
}

// The gate through which images enter the table. It refuses null and oversized images before
// taking an index, so a refused image uses none up.
uint32_t AddImage(QImage image, uint32_t type) {
  if (image.isNull() || !SizeAllowed(image.width(), image.height())) return kImageLibNoIndex;
  const uint32_t index = Table().TakeIndex();
  if (index == kImageLibNoIndex) return kImageLibNoIndex;
  Table().Images.emplace(index, TImageEntry{std::move(image), type});
  return index;
}

// Qt's limit on what one decoder allocates, from the caps: an image of the most pixels allowed at
// 32 bits a pixel, the program's own format. A header whose size the reader cannot tell before
// decoding (a bitmap with a negative height, say) is refused here instead of being decoded
// whole first. Set once, for every reader.
void ApplyAllocationLimit() {
  static const bool applied = [] {
    constexpr int64_t kBytesPerPixel = 4;
    // Rounds up to whole megabytes, the unit Qt expects: 1048577 bytes give 2, not 1. Rounding
    // down could refuse an image that is exactly at the pixel cap.
    constexpr int64_t kMegabytes = (kImageLibMaxPixels * kBytesPerPixel + (1 << 20) - 1) >> 20;
    QImageReader::setAllocationLimit(static_cast<int>(kMegabytes));
    return true;
  }();
  (void)applied;
}

// A reader of the device for the type (kImageTypeAuto: by content); false for an unknown type.
bool PrepareReader(QImageReader& reader, uint32_t type) {
  // Called for each reader, so the limit holds even for a read that comes before InitImageLib.
  ApplyAllocationLimit();
  if (type == kImageTypeAuto) return true;
  const TTypeName* name = FindType(type);
  if (!name) return false;
  reader.setFormat(name->Format);
  // If Qt decided from the content, it would ignore the format set on the line above.
  reader.setDecideFormatFromContent(false);
  return true;
}

// Reads one image; the size is checked before any pixel is decoded.
QImage ReadCapped(QImageReader& reader) {
  // Comes from the header. An invalid size means that the format cannot tell it in advance;
  // decoding then goes ahead under the allocation limit, and the size is checked again on the
  // result.
  const QSize size = reader.size();
  if (size.isValid() && !SizeAllowed(size.width(), size.height())) return QImage();
  QImage image;
  if (!reader.read(&image) || !SizeAllowed(image.width(), image.height())) return QImage();
  return image;
}

uint32_t ReadImage(QIODevice* device, uint32_t type) {
  QImageReader reader(device);
  if (!PrepareReader(reader, type)) return kImageLibNoIndex;
  // The format has to be asked for before the decoding: once the image is consumed, Qt may no
  // longer report one, and the type would be lost.
  const uint32_t readType = type != kImageTypeAuto ? type : TypeOfFormat(reader.format());
  QImage image = ReadCapped(reader);
  if (image.isNull()) return kImageLibNoIndex;
  return AddImage(std::move(image), readType);
}

// Gives the depth a caller would expect, not the storage size: RGB32 takes 32 bits a pixel but
// counts as 24, since its fourth byte carries no alpha. Formats not listed count as 32 when they
// have alpha, even those stored with 64 bits.
uint16_t BppOfFormat(const QImage& image) {
  switch (image.format()) {
  case QImage::Format_Mono:
  case QImage::Format_MonoLSB: return 1;
  case QImage::Format_Indexed8:
  case QImage::Format_Grayscale8:
  case QImage::Format_Alpha8: return 8;
  case QImage::Format_RGB16:
  case QImage::Format_RGB555:
  case QImage::Format_RGB444:
  case QImage::Format_Grayscale16: return 16;
  case QImage::Format_RGB32:
  case QImage::Format_RGB888:
  case QImage::Format_BGR888:
  case QImage::Format_RGBX8888:
  case QImage::Format_RGB666:
  case QImage::Format_BGR30:
  case QImage::Format_RGB30:
  case QImage::Format_RGBX64:
  case QImage::Format_RGBX16FPx4:
  case QImage::Format_RGBX32FPx4: return 24;
  default: return image.hasAlphaChannel() ? 32 : static_cast<uint16_t>(image.depth());
  }
}

// Format_Invalid doubles as the answer "depth not supported"; ImageLib_ContextBitmap_Create uses
// it both to test a device's depth and to refuse the caller's.
QImage::Format BitmapFormat(uint8_t bpp) {
  switch (bpp) {
  case 16: return QImage::Format_RGB16;
  case 24: return QImage::Format_RGB888;
  case 32: return QImage::Format_ARGB32_Premultiplied;
  default: return QImage::Format_Invalid;
  }
}

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x00FF8000 gives 255, 128, 0.
// The top byte is ignored and the colour is opaque.
QColor ColorOfRGBQuad(uint32_t quad) {
  return QColor(static_cast<int>((quad >> 16) & 0xFF), static_cast<int>((quad >> 8) & 0xFF),
                static_cast<int>(quad & 0xFF));
}

// The format to write the image in: the one asked for, or for kImageTypeAuto the image's own
// when it can be written, PNG otherwise; null when the asked type cannot be written.
const char* WriteFormat(const TImageEntry& entry, uint32_t type) {
  // An image read from a GIF is therefore written as PNG here, while asking for GIF outright
  // yields null below.
  if (type == kImageTypeAuto) {
    const TTypeName* own = FindType(entry.Type);
    return own && own->Writable ? own->Format : "png";
  }
  const TTypeName* name = FindType(type);
  return name && name->Writable ? name->Format : nullptr;
}

bool WriteImage(const TImageEntry& entry, QIODevice* device, const char* format) {
  QImageWriter writer(device, format);
  if (qstrcmp(format, "jpeg") == 0) writer.setQuality(Table().JpegQuality);
  // A shared copy: flattening replaces only this local image, and the stored one keeps its alpha.
  QImage image = entry.Image;
  // JPEG has no alpha and few depths: flatten onto white first.
  if (qstrcmp(format, "jpeg") == 0 && image.hasAlphaChannel()) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    // The painter must let go of the image before it is moved away on the next line.
    painter.end();
    image = std::move(flat);
  }
  return writer.write(image);
}

// Swaps in the new image only when the transform returned a non-null one, so a failure leaves the
// stored image as it was, and a transform can refuse by returning QImage(). The size caps are not
// checked here: a transform that can enlarge the image must check them first, as ImageLib_Resample
// does.
template <typename Transform>
bool TransformImage(uint32_t index, Transform transform) {
  TImageEntry* entry = FindImage(index);
  if (!entry) return false;
  QImage result = transform(entry->Image);
  if (result.isNull()) return false;
  entry->Image = std::move(result);
  return true;
}

} // namespace

// Requires PNG, JPEG and BMP to be both readable and writable, as Qt may supply codecs through
// plugins. The path serves only the message, which shows its last part.
void InitImageLib(const std::string& libraryPath) {
  ApplyAllocationLimit();
  const QList<QByteArray> readable = QImageReader::supportedImageFormats();
  const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
  for (const char* format : {"png", "jpeg", "bmp"}) {
    if (!readable.contains(format) || !writable.contains(format))
      throw EInitError("Cannot initialize " + std::filesystem::path(libraryPath).filename().string() + ".");
  }
}

// Ends every painter and drops every image, so pointers obtained from GetHandle and GetDC become
// invalid. The index sequence is not reset, which keeps old indexes from matching objects created
// later.
void FreeImageLib() {
  Table().Bitmaps.clear();
  Table().Images.clear();
}

// Creates a bitmap with a painter already open on it. Each early return leaves the table
// untouched, and the local smart pointers release whatever was made so far.
uint32_t ImageLib_ContextBitmap_Create(QPainter* hRefDC, int32_t lWidth, int32_t lHeight, uint8_t nBpp) {
  if (!SizeAllowed(lWidth, lHeight)) return kImageLibNoIndex;
  uint8_t bpp = nBpp;
  if (bpp == 0) {
    const QPaintDevice* device = hRefDC ? hRefDC->device() : nullptr;
    const int depth = device ? device->depth() : 24;
    // A depth of zero follows the reference device if BitmapFormat knows its depth: 32 stays 32,
    // while a 1-bit device, like no device at all, gives 24.
    bpp = BitmapFormat(static_cast<uint8_t>(depth)) != QImage::Format_Invalid ? static_cast<uint8_t>(depth) : 24;
  }
  const QImage::Format format = BitmapFormat(bpp);
  if (format == QImage::Format_Invalid) return kImageLibNoIndex;
  auto image = std::make_unique<QImage>(lWidth, lHeight, format);
  if (image->isNull()) return kImageLibNoIndex;
  // Only the 32-bit format has alpha, so only it can start out transparent; the others start
  // black.
  image->fill(bpp == 32 ? QColor(Qt::transparent) : QColor(Qt::black));
  auto painter = std::make_unique<QPainter>();
  // The painter stays active for as long as the bitmap exists, so callers draw through GetDC
  // without a begin or end of their own.
  if (!painter->begin(image.get())) return kImageLibNoIndex;
  const uint32_t index = Table().TakeIndex();
  if (index == kImageLibNoIndex) return kImageLibNoIndex;
  Table().Bitmaps.emplace(index, TContextBitmap{std::move(image), std::move(painter), bpp});
  return index;
}

// Invalidates the image and painter pointers given out for this index. Returns 1 when there was a
// bitmap, 0 otherwise.
uint32_t ImageLib_ContextBitmap_Destroy(uint32_t uIndex) { return Table().Bitmaps.erase(uIndex) ? 1 : 0; }

// The table keeps ownership: the pointer holds until the bitmap is destroyed or FreeImageLib runs.
QImage* ImageLib_ContextBitmap_GetHandle(uint32_t uIndex) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  return bitmap ? bitmap->Image.get() : nullptr;
}

QPainter* ImageLib_ContextBitmap_GetDC(uint32_t uIndex) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  return bitmap ? bitmap->Painter.get() : nullptr;
}

uint32_t ImageLib_ContextBitmap_GetWidth(uint32_t uIndex) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  return bitmap ? static_cast<uint32_t>(bitmap->Image->width()) : 0;
}

uint32_t ImageLib_ContextBitmap_GetHeight(uint32_t uIndex) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  return bitmap ? static_cast<uint32_t>(bitmap->Image->height()) : 0;
}

uint32_t ImageLib_ContextBitmap_GetBpp(uint32_t uIndex) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  return bitmap ? bitmap->Bpp : 0;
}

void ImageLib_ContextBitmap_Clear(uint32_t uIndex, uint32_t dwColor) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  if (!bitmap) return;
  QPainter& painter = *bitmap->Painter;
  painter.save();
  // The caller may have left a transform or a clip on the painter. Both are put aside so that the
  // fill covers the whole bitmap in pixel coordinates, and restore() brings them back.
  painter.resetTransform();
  painter.setClipping(false);
  // Source mode replaces the pixels instead of blending over them.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(bitmap->Image->rect(), ColorOfRGBQuad(dwColor));
  painter.restore();
}

void ImageLib_ContextBitmap_Draw(uint32_t uIndex, QPainter* hDest, int32_t iX, int32_t iY, uint32_t uWidth,
                                 uint32_t uHeight) {
  TContextBitmap* bitmap = FindBitmap(uIndex);
  // The bitmap's own painter is refused because the image would be source and target at once.
  if (!bitmap || !hDest || !hDest->isActive() || hDest == bitmap->Painter.get()) return;
  // Sizes are cut to the bitmap, never stretched. The comparison is unsigned, so on a bitmap 100
  // wide a uWidth of 4294967295 gives 100.
  const int width = static_cast<int>(std::min<uint32_t>(uWidth, static_cast<uint32_t>(bitmap->Image->width())));
  const int height = static_cast<int>(std::min<uint32_t>(uHeight, static_cast<uint32_t>(bitmap->Image->height())));
  // QPainter takes an empty source size to mean the rest of the image, so a zero has to stop here
  // or everything would be drawn.
  if (width == 0 || height == 0) return;
  hDest->drawImage(QPoint(iX, iY), *bitmap->Image, QRect(0, 0, width, height));
}

namespace {

// Runs `use` on a buffer over the bytes of an image file, read as the program reads every file a
// user chooses: only a regular file, through one open, so that a named pipe or a device never
// holds the program up. `otherwise` when the file cannot be read.
template <typename T, typename Use>
T WithImageFile(const std::string& path, T otherwise, Use use) {
  if (path.empty()) return otherwise;
  const std::optional<std::string> bytes = TryReadWholeFile(path);
  // The byte count is passed to Qt as an int below, so larger files are turned away first.
  if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return otherwise;
  QBuffer buffer;
  // The array only points into `bytes`, without a copy. `bytes` is declared before the buffer and
  // so outlives it, but the result of `use` must not refer to the buffer or its data.
  buffer.setData(QByteArray::fromRawData(bytes->data(), static_cast<int>(bytes->size())));
  if (!buffer.open(QIODevice::ReadOnly)) return otherwise;
  return use(buffer);
}

} // namespace

uint32_t ImageLib_CreateFromFile(const std::string& lpPath, uint32_t uImageType) {
  return WithImageFile(lpPath, kImageLibNoIndex, [&](QBuffer& buffer) { return ReadImage(&buffer, uImageType); });
}

// Looks at the header only and decodes nothing. False also covers a file that cannot be read, is
// no known image or does not tell its size, so it does not promise that ImageLib_CreateFromFile
// will succeed.
bool ImageLib_IsTooLarge(const std::string& lpPath) {
  return WithImageFile(lpPath, false, [](QBuffer& buffer) {
    QImageReader reader(&buffer);
    if (!PrepareReader(reader, kImageTypeAuto)) return false;
    const QSize size = reader.size();
    return size.isValid() && !SizeAllowed(size.width(), size.height());
  });
}

// Bypasses the table: the caller owns the returned image and has no index to destroy. The caps are
// the same as for indexed images, and any failure gives a null image.
QImage tvx::render::ReadImageFile(const std::string& path) {
  return WithImageFile(path, QImage(), [](QBuffer& buffer) {
    QImageReader reader(&buffer);
    return PrepareReader(reader, kImageTypeAuto) ? ReadCapped(reader) : QImage();
  });
}

uint32_t ImageLib_CreateFromBuffer(const uint8_t* data, uint32_t size, uint32_t uImageType) {
  if (!data || size == 0 || size > static_cast<uint32_t>(std::numeric_limits<int>::max())) return kImageLibNoIndex;
  // Borrows the caller's memory without copying. The image is decoded before this function
  // returns, so the memory need not stay valid after the call.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return kImageLibNoIndex;
  return ReadImage(&buffer, uImageType);
}

// Makes a blank image: white for the depths up to 24, transparent for 32. A failed allocation
// leaves a null QImage, which AddImage refuses at the end.
uint32_t ImageLib_Create(uint32_t uWidth, uint32_t uHeight, uint8_t bitsPerPixel, uint32_t uImageType) {
  if (!SizeAllowed(uWidth, uHeight)) return kImageLibNoIndex;
  const int width = static_cast<int>(uWidth);
  const int height = static_cast<int>(uHeight);
  QImage image;
  switch (bitsPerPixel) {
  case 1:
    image = QImage(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Fills with a colour table index, not a colour: entry 1 is the white set above.
    image.fill(1);
    break;
  // Four bits are stored as an 8-bit image, so ImageLib_GetBpp reports 8 for it afterwards.
  case 4:
  case 8: {
    image = QImage(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys(256);
    for (int i = 0; i < 256; ++i) greys[i] = qRgb(i, i, i);
    image.setColorTable(greys);
    // Index 255 is the white end of the grey ramp.
    image.fill(255);
    break;
  }
  case 16:
  case 24:
    image = QImage(width, height, bitsPerPixel == 16 ? QImage::Format_RGB16 : QImage::Format_RGB888);
    image.fill(Qt::white);
    break;
  case 32:
    image = QImage(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    break;
  default: return kImageLibNoIndex;
  }
  // The type need not be writable: GIF is accepted here and matters only when the image is saved.
  if (uImageType != kImageTypeAuto && !FindType(uImageType)) return kImageLibNoIndex;
  return AddImage(std::move(image), uImageType);
}

bool ImageLib_Destroy(uint32_t uImageIndex) { return Table().Images.erase(uImageIndex) > 0; }

uint32_t ImageLib_GetWidth(uint32_t uImageIndex) {
  const TImageEntry* entry = FindImage(uImageIndex);
  return entry ? static_cast<uint32_t>(entry->Image.width()) : 0;
}

uint32_t ImageLib_GetHeight(uint32_t uImageIndex) {
  const TImageEntry* entry = FindImage(uImageIndex);
  return entry ? static_cast<uint32_t>(entry->Image.height()) : 0;
}

uint16_t ImageLib_GetBpp(uint32_t uImageIndex) {
  const TImageEntry* entry = FindImage(uImageIndex);
  return entry ? BppOfFormat(entry->Image) : 0;
}

uint32_t ImageLib_GetType(uint32_t uImageIndex) {
  const TImageEntry* entry = FindImage(uImageIndex);
  // An unknown index gives the same answer as an image whose type is not in the table, so this
  // cannot serve as a test for existence.
  return entry ? entry->Type : kImageTypeAuto;
}

uint32_t ImageLib_GetSize(uint32_t uImageIndex) {
  const TImageEntry* entry = FindImage(uImageIndex);
  // The size of the pixels in memory, with row padding, and not of an encoded file: a 24-bit row
  // of 10 pixels takes 32 bytes, because QImage aligns rows to 4.
  return entry ? static_cast<uint32_t>(entry->Image.sizeInBytes()) : 0;
}

// Stretches to exactly cX by cY without keeping the proportions. Any quality but 0 means smooth
// scaling, and a size outside the caps leaves the image unchanged.
void ImageLib_Resample(uint32_t uImageIndex, uint32_t cX, uint32_t cY, uint8_t uQuality) {
  if (!SizeAllowed(cX, cY)) return;
  TransformImage(uImageIndex, [&](const QImage& image) {
    return image.scaled(static_cast<int>(cX), static_cast<int>(cY), Qt::IgnoreAspectRatio,
                        uQuality != 0 ? Qt::SmoothTransformation : Qt::FastTransformation);
  });
}

void ImageLib_Draw(uint32_t uImageIndex, QPainter* hCanvas, int32_t X, int32_t Y) {
  const TImageEntry* entry = FindImage(uImageIndex);
  if (!entry || !hCanvas || !hCanvas->isActive()) return;
  hCanvas->drawImage(QPoint(X, Y), entry->Image);
}

void ImageLib_Draw2(uint32_t uImageIndex, QPainter* hCanvas, int32_t X, int32_t Y, uint32_t uWidth, uint32_t uHeight,
                    bool smooth) {
  const TImageEntry* entry = FindImage(uImageIndex);
  if (!entry || !hCanvas || !hCanvas->isActive() || !SizeAllowed(uWidth, uHeight)) return;
  // The hint belongs to the caller's painter, so it is changed only between save and restore.
  hCanvas->save();
  hCanvas->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  hCanvas->drawImage(QRect(X, Y, static_cast<int>(uWidth), static_cast<int>(uHeight)), entry->Image);
  hCanvas->restore();
}

bool ImageLib_GrayScale(uint32_t uImageIndex) {
  // The weights of qGray on the stored values, the same for every format.
  return TransformImage(uImageIndex, [](const QImage& image) {
    const bool alpha = image.hasAlphaChannel();
    // One known layout lets the loop read every source as QRgb, with colours not multiplied by
    // alpha, so transparency does not darken the grey.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    // An opaque image ends as Grayscale8, so its reported depth becomes 8; with alpha it stays at
    // 32.
    QImage grey(image.size(), alpha ? QImage::Format_ARGB32 : QImage::Format_Grayscale8);
    for (int y = 0; y < source.height(); ++y) {
      const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
      uchar* out = grey.scanLine(y);
      for (int x = 0; x < source.width(); ++x) {
        // qGray weighs red, green and blue by 11, 16 and 5 over 32: pure red gives 255 * 11 / 32 =
        // 87.
        const int g = qGray(in[x]);
        if (alpha)
          reinterpret_cast<QRgb*>(out)[x] = qRgba(g, g, g, qAlpha(in[x]));
        else
          out[x] = static_cast<uchar>(g);
      }
    }
    return grey;
  });
}

// Turns the image upside down, exchanging top and bottom; ImageLib_Mirror exchanges left and
// right.
bool ImageLib_Flip(uint32_t uImageIndex) {
  return TransformImage(uImageIndex, [](const QImage& image) { return image.mirrored(false, true); });
}

bool ImageLib_Mirror(uint32_t uImageIndex) {
  return TransformImage(uImageIndex, [](const QImage& image) { return image.mirrored(true, false); });
}

// Qt's angles run clockwise on an image, as y points down, so left is negative. A 100 by 50 image
// becomes 50 by 100, which stays within the caps because both sides share one limit.
bool ImageLib_RotateLeft(uint32_t uImageIndex) {
  return TransformImage(uImageIndex, [](const QImage& image) { return image.transformed(QTransform().rotate(-90)); });
}

bool ImageLib_RotateRight(uint32_t uImageIndex) {
  return TransformImage(uImageIndex, [](const QImage& image) { return image.transformed(QTransform().rotate(90)); });
}

// The right and bottom edges are exclusive, and the rectangle is first cut to the image: with a
// width of 100, left -10 and right 40 keep columns 0 to 39. Without the cut, QImage::copy would
// pad the area outside.
bool ImageLib_Crop(uint32_t uImageIndex, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return TransformImage(uImageIndex, [&](const QImage& image) {
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(right, image.width());
    const int64_t y1 = std::min<int64_t>(bottom, image.height());
    // Nothing is left to keep; the null image makes TransformImage return false and leave the
    // stored image alone.
    if (x1 <= x0 || y1 <= y0) return QImage();
    return image.copy(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  });
}

namespace {

// The image encoded in the form of the image type; false when it cannot be.
bool EncodeImage(uint32_t uImageIndex, uint32_t uImageType, QByteArray& bytes) {
  const TImageEntry* entry = FindImage(uImageIndex);
  if (!entry) return false;
  const char* format = WriteFormat(*entry, uImageType);
  if (!format) return false;
  QBuffer device(&bytes);
  return device.open(QIODevice::WriteOnly) && WriteImage(*entry, &device, format);
}

} // namespace

// Encodes completely in memory first, so a failed encoding never touches a file already at the
// path. The format follows uImageType, not the extension of the path.
int32_t ImageLib_Save(uint32_t uImageIndex, const std::string& lpPath, uint32_t uImageType) {
  QByteArray bytes;
  if (lpPath.empty() || !EncodeImage(uImageIndex, uImageType, bytes)) return 0;
  // A file the user saves: readable by others as the files of other programs are.
  return TryWriteWholeFile(lpPath, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0644)
             ? 1
             : 0;
}

bool ImageLib_EncodeToBuffer(uint32_t uImageIndex, std::vector<uint8_t>& buffer, uint32_t uImageType) {
  // Cleared before anything can fail, so after a false result the caller finds the buffer empty
  // and not with old bytes.
  buffer.clear();
  QByteArray bytes;
  if (!EncodeImage(uImageIndex, uImageType, bytes)) return false;
  buffer.assign(bytes.begin(), bytes.end());
  return true;
}

// Out-of-range values are moved to the nearest limit: 0 becomes 1 and 200 becomes 100.
void ImageLib_SetJpegQuality(uint8_t uQuality) { Table().JpegQuality = std::clamp<uint8_t>(uQuality, 1, 100); }

uint8_t ImageLib_GetJpegQuality() { return Table().JpegQuality; }
