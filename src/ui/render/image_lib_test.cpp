// Tests of the image support layer: reading, sizes, drawing on context bitmaps, transforms, saving.
#include "ui/render/image_lib.h"

#include "core/basics/exceptions.h"
#include "core/basics/testing/named_pipe.h"
#include "ui/render/testing/render_test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

using tvx::render::testing::TempFolder;

// A 3 x 2 image whose six pixels all differ:  A B C
//                                              D E F
const QRgb A = qRgb(255, 0, 0), B = qRgb(0, 255, 0), C = qRgb(0, 0, 255);
const QRgb D = qRgb(255, 255, 0), E = qRgb(0, 255, 255), F = qRgb(255, 0, 255);

// RGB32 carries no alpha, so the layer counts this picture as 24 bits a pixel. The colours use
// only channel values 0 and 255, which makes a swapped channel or a moved pixel show plainly.
QImage SixPixels() {
  QImage image(3, 2, QImage::Format_RGB32);
  const QRgb pixels[2][3] = {{A, B, C}, {D, E, F}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, pixels[y][x]);
  return image;
}

// The pixels of an image row by row, for comparing whole small images.
std::vector<std::vector<QRgb>> PixelsOf(const QImage& image) {
  // A null image has height 0 and gives an empty list, so a failed read shows up as a mismatch
  // with the expected rows and not as an access outside the image.
  std::vector<std::vector<QRgb>> rows(static_cast<size_t>(image.height()));
  // The alpha byte is forced to 255, so only colours are compared. A test that cares about
  // transparency has to check qAlpha itself.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) rows[static_cast<size_t>(y)].push_back(image.pixel(x, y) | 0xFF000000u);
  return rows;
}

// Reads an image of the layer back through its PNG encoding.
QImage ImageOf(uint32_t index) {
  // PNG is lossless, so the pixels come back exactly and can be compared for equality. An index
  // that cannot be encoded gives a null image.
  std::vector<uint8_t> png;
  if (!ImageLib_EncodeToBuffer(index, png, kImageTypePng)) return {};
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "png");
}

// The QFile is closed by its destructor on return, so the bytes are on disk before the caller
// opens the path. The check is EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value.
std::string WriteFile(const std::string& folder, const std::string& name, const QByteArray& bytes) {
  const std::string path = folder + "/" + name;
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

// A buffer has no file name to take a type from, so the format must be named. Quality 100 keeps
// the JPEG loss small; PNG and BMP keep the pixels exactly in any case.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format, 100);
  return bytes;
}

// A PNG of that size, 8-bit RGB with every pixel black, made row by row without holding the
// pixels (a decoder gives it 32 bits a pixel).
QByteArray BlackRgbPng(uint32_t width, uint32_t height) {
  // PNG stores its numbers with the highest byte first: 8000 is 0x1F40 and becomes 00 00 1F 40.
  auto be32 = [](uint32_t v) {
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(bytes, 4);
  };
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  // The length counts the data alone, while the checksum covers the type and the data. For IEND
  // the length is therefore 0, but the checksum still runs over the four letters of the type.
  auto chunk = [&](const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    png += be32(static_cast<uint32_t>(data.size())) + body;
    png += be32(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()))));
  };
  // Width, height and the five bytes below make the 13 bytes of an IHDR chunk. The explicit length
  // 5 is needed because the literal contains zero bytes, at which a plain C string would end.
  QByteArray header = be32(width) + be32(height);
  header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
  chunk("IHDR", header);
  // Zeroed fields make zlib use its own allocation functions; deflateInit reads them, so they must
  // be set before the call.
  z_stream z{};
  deflateInit(&z, Z_BEST_SPEED);
  // One row serves for the whole picture, since all rows are alike: 8000 pixels take 1 + 24000
  // bytes, where the full picture would take about 192 MB.
  const std::string row(1 + 3 * static_cast<std::size_t>(width), '\0'); // filter byte, then the pixels
  std::vector<unsigned char> out(1 << 16);
  QByteArray data;
  // The loop makes height + 1 passes: one for each row, then one without input that finishes the
  // stream. Without the last pass the compressed data would have no proper end.
  for (uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    // deflate moves next_in forward as it reads, so it is set back to the start of the row on each
    // pass. The cast only satisfies zlib's non-const pointer type; the input is not written to.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = last ? 0 : static_cast<uInt>(row.size());
    // A completely filled output buffer may mean that more output is waiting, so deflate is called
    // again until it leaves some room. Only then has it taken in the whole row, or written the
    // whole end of the stream.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      // Only the part that deflate filled is kept: the buffer's size less the room that is left.
      data.append(reinterpret_cast<const char*>(out.data()), static_cast<qsizetype>(out.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk("IDAT", data);
  chunk("IEND", QByteArray());
  return png;
}

// The layer keeps its images and its JPEG quality outside the fixture, so they would carry over
// from one test to the next. This base class puts both back after each test.
class ImageLib : public ::testing::Test {
protected:
  // gtest also runs this after a failed ASSERT, so a test that stops early leaves no images
  // behind. 75 is the default quality stated in the header.
  void TearDown() override {
    FreeImageLib();
    ImageLib_SetJpegQuality(75);
  }
  // gtest builds a new fixture object for each test, so this initialiser runs anew each time.
  std::string FFolder = TempFolder();
};

TEST_F(ImageLib, InitFindsTheCodecs) { EXPECT_NO_THROW(InitImageLib("/opt/tarvenix/zkpix.dll")); }

TEST_F(ImageLib, ReadsFilesOfEachTypeByContent) {
  struct TCase {
    const char* format;
    const char* name;
    uint32_t type;
    // Chooses both the source picture and how strictly the result is compared.
    bool lossless;
  };
  const TCase cases[] = {
      {"png", "a.png", kImageTypePng, true},
      {"bmp", "a.bmp", kImageTypeBmp, true},
      {"jpeg", "a.jpg", kImageTypeJpeg, false},
      {"png", "png_named.jpg", kImageTypePng, true}, // the content decides, not the name
  };
  // JPEG mixes neighbouring pixels, so six different ones would not survive it. A larger picture
  // of one colour, sampled at its centre, stays close to its source.
  QImage big(60, 40, QImage::Format_RGB32);
  big.fill(qRgb(200, 30, 30));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage source = c.lossless ? SixPixels() : big;
    const std::string path = WriteFile(FFolder, c.name, Encoded(source, c.format));
    const uint32_t index = ImageLib_CreateFromFile(path, kImageTypeAuto);
    ASSERT_NE(index, kImageLibNoIndex);
    EXPECT_EQ(ImageLib_GetWidth(index), static_cast<uint32_t>(source.width()));
    EXPECT_EQ(ImageLib_GetHeight(index), static_cast<uint32_t>(source.height()));
    EXPECT_EQ(ImageLib_GetType(index), c.type);
    // The sources have no alpha, so they count as 24 bits even where Qt holds them at 32 bits a
    // pixel.
    EXPECT_EQ(ImageLib_GetBpp(index), 24);
    // Three bytes a pixel is only a lower bound, as row padding or 32-bit storage takes more. The
    // 3 x 2 picture needs at least 18 bytes and takes 24 when stored at 32 bits.
    EXPECT_GE(ImageLib_GetSize(index), ImageLib_GetWidth(index) * ImageLib_GetHeight(index) * 3);
    if (c.lossless)
      EXPECT_EQ(PixelsOf(ImageOf(index)), PixelsOf(source));
    else
      EXPECT_LE(qAbs(qRed(ImageOf(index).pixel(30, 20)) - 200), 4);
    EXPECT_TRUE(ImageLib_Destroy(index));
  }
}

// The file is a PNG with a JPEG name. Asking for JPEG fails although the name agrees, asking for
// PNG succeeds, and a type code that does not exist is refused rather than treated as automatic.
TEST_F(ImageLib, GivenTypeMustMatchTheContent) {
  const std::string path = WriteFile(FFolder, "picture.jpg", Encoded(SixPixels(), "png"));
  EXPECT_EQ(ImageLib_CreateFromFile(path, kImageTypeJpeg), kImageLibNoIndex);
  EXPECT_NE(ImageLib_CreateFromFile(path, kImageTypePng), kImageLibNoIndex);
  EXPECT_EQ(ImageLib_CreateFromFile(path, 77), kImageLibNoIndex);
}

TEST_F(ImageLib, ReadsFromABuffer) {
  const QByteArray bytes = Encoded(SixPixels(), "bmp");
  const uint32_t index = ImageLib_CreateFromBuffer(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                   static_cast<uint32_t>(bytes.size()), 0);
  ASSERT_NE(index, kImageLibNoIndex);
  EXPECT_EQ(ImageLib_GetType(index), kImageTypeBmp);
  EXPECT_EQ(PixelsOf(ImageOf(index)), PixelsOf(SixPixels()));
  // Either a null pointer or a size of 0 is enough to be refused, even when the other argument is
  // good.
  EXPECT_EQ(ImageLib_CreateFromBuffer(nullptr, 10, 0), kImageLibNoIndex);
  EXPECT_EQ(ImageLib_CreateFromBuffer(reinterpret_cast<const uint8_t*>(bytes.constData()), 0, 0), kImageLibNoIndex);
}

TEST_F(ImageLib, UnreadableFilesGiveNoIndex) {
  // Cut to 40 bytes below, this PNG still has its 8-byte signature and its 25-byte header chunk,
  // 33 bytes together, but ends within the first 8 bytes of the next chunk. Its size can be read,
  // its pixels cannot.
  const QByteArray png = Encoded(SixPixels(), "png");
  const std::string paths[] = {
      "",
      FFolder + "/missing.png",
      FFolder, // a folder
      WriteFile(FFolder, "empty.png", QByteArray()),
      WriteFile(FFolder, "text.png", "this is not an image\r\n"),
      WriteFile(FFolder, "cut.png", png.left(40)),
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ImageLib_CreateFromFile(path, kImageTypeAuto), kImageLibNoIndex);
  }
  // A named pipe is no image file, whatever would be written into it: it is refused at once.
  const tvx::testing::TNamedPipe pipe(FFolder + "/pipe.png", png.toStdString());
  // Each of the three functions that take a path to read is tried on the pipe, because opening or
  // reading one can block for ever.
  EXPECT_EQ(ImageLib_CreateFromFile(pipe.Path(), kImageTypeAuto), kImageLibNoIndex);
  EXPECT_TRUE(tvx::render::ReadImageFile(pipe.Path()).isNull());
  EXPECT_FALSE(ImageLib_IsTooLarge(pipe.Path()));
}

// A BMP header that claims a huge picture and carries no pixels.
QByteArray HugeBmpHeader(int32_t width, int32_t height) {
  // 54 bytes are the 14 of the file header and the 40 of the info header; the fields left at zero
  // include the one for compression, which means none.
  QByteArray bytes(54, '\0');
  // BMP stores its numbers with the lowest byte first: 30000 is 0x7530 and becomes 30 75 00 00.
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, 54 + 16);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  bytes[26] = 1;  // planes
  bytes[28] = 24; // bits per pixel
  // These 16 bytes bring the file to the 70 bytes that its size field states, far short of what
  // the claimed picture would need.
  return bytes + QByteArray(16, '\0');
}

TEST_F(ImageLib, RefusesAbsurdSizes) {
  EXPECT_EQ(ImageLib_CreateFromFile(WriteFile(FFolder, "huge.bmp", HugeBmpHeader(30000, 30000)), 0), kImageLibNoIndex);
  // One pixel too wide but only 20001 pixels in area, so the limit on the side alone must refuse
  // it. The next picture is exactly as wide as allowed and must load: the limit is inclusive.
  QImage wide(kImageLibMaxSide + 1, 1, QImage::Format_RGB32);
  wide.fill(Qt::white);
  EXPECT_EQ(ImageLib_CreateFromFile(WriteFile(FFolder, "wide.png", Encoded(wide, "png")), 0), kImageLibNoIndex);
  QImage widest(kImageLibMaxSide, 1, QImage::Format_RGB32);
  widest.fill(Qt::white);
  EXPECT_NE(ImageLib_CreateFromFile(WriteFile(FFolder, "widest.png", Encoded(widest, "png")), 0), kImageLibNoIndex);

  EXPECT_EQ(ImageLib_Create(kImageLibMaxSide + 1, 1, 24, 0), kImageLibNoIndex);
  // Both sides are just within their limit, but 400 million pixels are far above the 64 million
  // allowed.
  EXPECT_EQ(ImageLib_Create(20000, 20000, 24, 0), kImageLibNoIndex); // above the area
  EXPECT_EQ(ImageLib_Create(0, 10, 24, 0), kImageLibNoIndex);
  // Context bitmaps take signed sizes, so a negative one can arrive and must be refused before it
  // is used as a size.
  EXPECT_EQ(ImageLib_ContextBitmap_Create(nullptr, -5, 10, 24), kImageLibNoIndex);
  EXPECT_EQ(ImageLib_ContextBitmap_Create(nullptr, 10, kImageLibMaxSide + 1, 24), kImageLibNoIndex);

  // Resample returns nothing, so the unchanged width is the sign that both calls were refused.
  const uint32_t index = ImageLib_Create(10, 10, 24, 0);
  ImageLib_Resample(index, kImageLibMaxSide + 1, 10, 0);
  ImageLib_Resample(index, 0, 10, 0);
  EXPECT_EQ(ImageLib_GetWidth(index), 10u);
}

// The program's caps decide, not Qt's own allocation limit (128 MB, about 33.5 megapixels at 32
// bits): 8000 x 8000 loads, 10 000 x 10 000 is refused and told as too large.
TEST_F(ImageLib, TheCapsDecideWhatIsTooLarge) {
  // 8000 x 8000 is exactly the 64 million pixels allowed, so the cap itself still passes. 10 000 x
  // 10 000 has sides within the limit and fails on its area alone.
  const std::string fits = WriteFile(FFolder, "8000.png", BlackRgbPng(8000, 8000));
  const std::string over = WriteFile(FFolder, "10000.png", BlackRgbPng(10000, 10000));
  const uint32_t index = ImageLib_CreateFromFile(fits, kImageTypeAuto);
  ASSERT_NE(index, kImageLibNoIndex);
  EXPECT_EQ(ImageLib_GetWidth(index), 8000u);
  EXPECT_EQ(ImageLib_GetBpp(index), 24);
  EXPECT_FALSE(ImageLib_IsTooLarge(fits));
  // Released before the next reads, since at 32 bits a pixel this image holds 256 MB.
  ImageLib_Destroy(index);
  EXPECT_EQ(ImageLib_CreateFromFile(over, kImageTypeAuto), kImageLibNoIndex);
  EXPECT_TRUE(ImageLib_IsTooLarge(over));
  EXPECT_EQ(tvx::render::ReadImageFile(fits).height(), 8000) << "the markup's images alike";
  EXPECT_TRUE(tvx::render::ReadImageFile(over).isNull());
  const std::string broken = WriteFile(FFolder, "broken.png", QByteArray("not a picture"));
  EXPECT_FALSE(ImageLib_IsTooLarge(broken)) << "unreadable, not too large";
}

TEST_F(ImageLib, CreateMapsBitsPerPixel) {
  struct TCase {
    uint8_t asked;
    uint16_t got; // 0: refused
  };
  // 0 is refused here, unlike for a context bitmap, where it means the depth of the reference
  // device.
  const TCase cases[] = {{1, 1}, {4, 8}, {8, 8}, {16, 16}, {24, 24}, {32, 32}, {0, 0}, {7, 0}, {64, 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(int(c.asked));
    const uint32_t index = ImageLib_Create(5, 3, c.asked, kImageTypeBmp);
    if (c.got == 0) {
      EXPECT_EQ(index, kImageLibNoIndex);
      continue;
    }
    ASSERT_NE(index, kImageLibNoIndex);
    EXPECT_EQ(ImageLib_GetBpp(index), c.got);
    EXPECT_EQ(ImageLib_GetType(index), kImageTypeBmp);
    const QImage image = ImageOf(index);
    // (4, 2) is the last pixel of a 5 x 3 image, so the fill must have reached the end. A new
    // 32-bit image holds transparent black, which reads as black once the alpha is masked out; the
    // next check looks at the alpha itself.
    EXPECT_EQ(image.pixel(4, 2) | 0xFF000000u, c.got == 32 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(image.pixel(4, 2)), c.got == 32 ? 0 : 255);
  }
}

TEST_F(ImageLib, ResampleGivesTheAskedSize) {
  // Left half red, right half blue: the halves stay where they were at either quality.
  QImage halves(40, 20, QImage::Format_RGB32);
  halves.fill(qRgb(255, 0, 0));
  // The painter is a temporary and ends with this statement, so the drawing is complete before the
  // picture is encoded.
  QPainter(&halves).fillRect(20, 0, 20, 20, QColor(0, 0, 255));
  const std::string path = WriteFile(FFolder, "halves.png", Encoded(halves, "png"));
  struct TCase {
    uint32_t width, height;
    uint8_t quality;
  };
  // The sizes cover shrinking at both qualities, enlarging, and a change of proportions. The file
  // is read again for each one, as resampling changes the image in place.
  for (const TCase c : {TCase{20, 10, 0}, TCase{20, 10, 1}, TCase{80, 40, 1}, TCase{10, 30, 0}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " q" << int(c.quality));
    const uint32_t index = ImageLib_CreateFromFile(path, 0);
    ImageLib_Resample(index, c.width, c.height, c.quality);
    EXPECT_EQ(ImageLib_GetWidth(index), c.width);
    EXPECT_EQ(ImageLib_GetHeight(index), c.height);
    const QImage image = ImageOf(index);
    // The samples lie one pixel in from the left and right edges, away from the seam, where smooth
    // scaling may mix red and blue. At width 10 they are x = 1 and x = 8, with the seam between 4
    // and 5.
    EXPECT_EQ(image.pixel(1, static_cast<int>(c.height / 2)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(static_cast<int>(c.width - 2), static_cast<int>(c.height / 2)), qRgb(0, 0, 255));
  }
}

// Adds a white 50 x 40 bitmap and the six-pixel image to the base fixture, whose TearDown frees
// both.
class ImageLibBitmap : public ImageLib {
protected:
  // A failed ASSERT in here makes gtest skip the test body, so the tests can rely on both indices
  // being valid.
  void SetUp() override {
    FBitmap = ImageLib_ContextBitmap_Create(nullptr, 50, 40, 24);
    ASSERT_NE(FBitmap, kImageLibNoIndex);
    // A new bitmap is black. White differs from all six colours of the image, so any pixel that
    // was drawn on can be told from the ground.
    ImageLib_ContextBitmap_Clear(FBitmap, 0xFFFFFF);
    FImage = ImageLib_CreateFromFile(WriteFile(FFolder, "six.png", Encoded(SixPixels(), "png")), 0);
    ASSERT_NE(FImage, kImageLibNoIndex);
  }
  // The handle is used without a check for null, so this may be called only while FBitmap is
  // alive.
  QRgb At(int x, int y) const { return ImageLib_ContextBitmap_GetHandle(FBitmap)->pixel(x, y); }

  uint32_t FBitmap = kImageLibNoIndex;
  uint32_t FImage = kImageLibNoIndex;
};

TEST_F(ImageLibBitmap, KeepsItsSizeAndDepth) {
  EXPECT_EQ(ImageLib_ContextBitmap_GetWidth(FBitmap), 50u);
  EXPECT_EQ(ImageLib_ContextBitmap_GetHeight(FBitmap), 40u);
  EXPECT_EQ(ImageLib_ContextBitmap_GetBpp(FBitmap), 24u);
  EXPECT_EQ(At(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(At(49, 39), qRgb(255, 255, 255));

  for (uint8_t bpp : {16, 32}) {
    const uint32_t other = ImageLib_ContextBitmap_Create(nullptr, 4, 4, bpp);
    EXPECT_EQ(ImageLib_ContextBitmap_GetBpp(other), bpp);
  }
  // A depth of 8 is valid for ImageLib_Create but not here, as such a bitmap cannot be painted on.
  EXPECT_EQ(ImageLib_ContextBitmap_Create(nullptr, 4, 4, 8), kImageLibNoIndex);
  // Depth 0 follows the reference device.
  const uint32_t deep = ImageLib_ContextBitmap_Create(nullptr, 4, 4, 32);
  // The reference is 32 bits deep because the fallback is 24: a depth that was not taken from the
  // reference would show.
  const uint32_t like = ImageLib_ContextBitmap_Create(ImageLib_ContextBitmap_GetDC(deep), 4, 4, 0);
  EXPECT_EQ(ImageLib_ContextBitmap_GetBpp(like), 32u);
  EXPECT_EQ(ImageLib_ContextBitmap_GetBpp(ImageLib_ContextBitmap_Create(nullptr, 4, 4, 0)), 24u);
}

TEST_F(ImageLibBitmap, ClearTakesAnRGBQuadAndIgnoresTheTransformation) {
  QPainter* dc = ImageLib_ContextBitmap_GetDC(FBitmap);
  ASSERT_NE(dc, nullptr);
  // After the shift the clip covers only the pixels from (30, 30) to (34, 34). A clear that obeyed
  // either setting would miss the two corners checked below.
  dc->translate(30, 30);
  dc->setClipRect(0, 0, 5, 5);
  ImageLib_ContextBitmap_Clear(FBitmap, 0x00FF8000); // red FF, green 80, blue 00
  EXPECT_EQ(At(0, 0), qRgb(255, 128, 0));
  EXPECT_EQ(At(49, 39), qRgb(255, 128, 0));
  // The caller's transformation is still in force afterwards.
  dc->fillRect(0, 0, 1, 1, Qt::black);
  // A rectangle drawn at (0, 0) lands on (30, 30) only if the shift has been put back after the
  // clear.
  EXPECT_EQ(At(30, 30), qRgb(0, 0, 0));
}

TEST_F(ImageLibBitmap, DrawsImagesWherePlaced) {
  QPainter* dc = ImageLib_ContextBitmap_GetDC(FBitmap);
  // The image covers x 10 to 12 and y 5 to 6. The white checks are the nearest pixels outside it
  // on the left, on the right and below.
  ImageLib_Draw(FImage, dc, 10, 5);
  EXPECT_EQ(At(10, 5), A);
  EXPECT_EQ(At(12, 5), C);
  EXPECT_EQ(At(11, 6), E);
  EXPECT_EQ(At(9, 5), qRgb(255, 255, 255));
  EXPECT_EQ(At(13, 5), qRgb(255, 255, 255));
  EXPECT_EQ(At(10, 7), qRgb(255, 255, 255));

  // Scaled twice: each source pixel covers 2 x 2.
  ImageLib_Draw2(FImage, dc, 20, 20, 6, 4, /*smooth=*/false);
  // A target pixel maps back by halving its offset from (20, 20): (25, 23) has offset (5, 3) and
  // gives source pixel (2, 1), which is F. Nearest-pixel scaling keeps the colours exact.
  EXPECT_EQ(At(20, 20), A);
  EXPECT_EQ(At(21, 21), A);
  EXPECT_EQ(At(22, 20), B);
  EXPECT_EQ(At(25, 23), F);
  EXPECT_EQ(At(26, 23), qRgb(255, 255, 255));
  EXPECT_EQ(At(25, 24), qRgb(255, 255, 255));
}

TEST_F(ImageLibBitmap, CopiesOntoACanvas) {
  ImageLib_Draw(FImage, ImageLib_ContextBitmap_GetDC(FBitmap), 0, 0);
  QImage canvas(60, 60, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  {
    // The painter has a block of its own so that it has ended before the canvas is read or filled
    // again.
    QPainter painter(&canvas);
    ImageLib_ContextBitmap_Draw(FBitmap, &painter, 4, 4, 50, 40);
  }
  EXPECT_EQ(canvas.pixel(4, 4), A);
  EXPECT_EQ(canvas.pixel(6, 5), F);
  // The last copied pixel is at 4 + 49 and 4 + 39; the next one diagonally is still the canvas's
  // black.
  EXPECT_EQ(canvas.pixel(53, 43), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.pixel(54, 44), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 0));

  // A smaller size copies only the top-left part; a larger one no more than the bitmap.
  canvas.fill(Qt::black);
  {
    QPainter painter(&canvas);
    ImageLib_ContextBitmap_Draw(FBitmap, &painter, 0, 0, 2, 1);
    // 5000 x 5000 is cut to the bitmap's 50 x 40, so the copy ends at x = 49 and, starting from y
    // = 10, at y = 49.
    ImageLib_ContextBitmap_Draw(FBitmap, &painter, 0, 10, 5000, 5000);
  }
  EXPECT_EQ(canvas.pixel(1, 0), B);
  EXPECT_EQ(canvas.pixel(2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(0, 1), qRgb(0, 0, 0));
  EXPECT_EQ(canvas.pixel(49, 49), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.pixel(50, 49), qRgb(0, 0, 0));
  // Onto itself: nothing happens.
  ImageLib_ContextBitmap_Draw(FBitmap, ImageLib_ContextBitmap_GetDC(FBitmap), 5, 5, 50, 40);
  // Had the bitmap been copied onto itself, the red pixel of its top-left corner would now be
  // here.
  EXPECT_EQ(At(5, 5), qRgb(255, 255, 255));
}

TEST_F(ImageLibBitmap, UnknownAndDestroyedIndicesAreRefused) {
  ASSERT_EQ(ImageLib_ContextBitmap_Destroy(FBitmap), 1u);
  ASSERT_TRUE(ImageLib_Destroy(FImage));
  // The two live objects keep the layer from being empty, and each also serves as an index of the
  // wrong kind for the other family of functions.
  const uint32_t live = ImageLib_Create(3, 3, 24, 0);
  const uint32_t liveBitmap = ImageLib_ContextBitmap_Create(nullptr, 3, 3, 24);
  QImage canvas(10, 10, QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  // Destroyed ones, the "no index" value, one never handed out and one of the other kind.
  const uint32_t images[] = {FImage, kImageLibNoIndex, 123456, liveBitmap};
  for (uint32_t index : images) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(ImageLib_Destroy(index));
    EXPECT_EQ(ImageLib_GetWidth(index), 0u);
    EXPECT_EQ(ImageLib_GetHeight(index), 0u);
    EXPECT_EQ(ImageLib_GetBpp(index), 0u);
    EXPECT_EQ(ImageLib_GetSize(index), 0u);
    EXPECT_EQ(ImageLib_GetType(index), kImageTypeAuto);
    ImageLib_Resample(index, 5, 5, 1);
    ImageLib_Draw(index, &painter, 0, 0);
    ImageLib_Draw2(index, &painter, 0, 0, 5, 5, true);
    EXPECT_FALSE(ImageLib_GrayScale(index));
    EXPECT_FALSE(ImageLib_Flip(index));
    EXPECT_FALSE(ImageLib_Mirror(index));
    EXPECT_FALSE(ImageLib_RotateLeft(index));
    EXPECT_FALSE(ImageLib_RotateRight(index));
    EXPECT_FALSE(ImageLib_Crop(index, 0, 0, 1, 1));
    EXPECT_EQ(ImageLib_Save(index, FFolder + "/x.png", kImageTypePng), 0);
    // The buffer starts with two bytes so that the check can see a refused call emptying it.
    std::vector<uint8_t> bytes{1, 2};
    EXPECT_FALSE(ImageLib_EncodeToBuffer(index, bytes, kImageTypePng));
    EXPECT_TRUE(bytes.empty());
  }
  const uint32_t bitmaps[] = {FBitmap, kImageLibNoIndex, 123456, live};
  for (uint32_t index : bitmaps) {
    SCOPED_TRACE(index);
    EXPECT_EQ(ImageLib_ContextBitmap_Destroy(index), 0u);
    EXPECT_EQ(ImageLib_ContextBitmap_GetDC(index), nullptr);
    EXPECT_EQ(ImageLib_ContextBitmap_GetHandle(index), nullptr);
    EXPECT_EQ(ImageLib_ContextBitmap_GetWidth(index), 0u);
    EXPECT_EQ(ImageLib_ContextBitmap_GetHeight(index), 0u);
    EXPECT_EQ(ImageLib_ContextBitmap_GetBpp(index), 0u);
    ImageLib_ContextBitmap_Clear(index, 0xFFFFFF);
    ImageLib_ContextBitmap_Draw(index, &painter, 0, 0, 10, 10);
  }
  // The painter must end before the canvas is read. The canvas started black, so a black pixel
  // shows that none of the refused calls drew on it.
  painter.end();
  EXPECT_EQ(canvas.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(FFolder + "/x.png")));
  // Drawing onto no canvas at all is refused too.
  ImageLib_Draw(live, nullptr, 0, 0);
  ImageLib_ContextBitmap_Draw(liveBitmap, nullptr, 0, 0, 3, 3);
  EXPECT_EQ(ImageLib_GetWidth(live), 3u);
  // Indices are not reused.
  EXPECT_NE(ImageLib_Create(3, 3, 24, 0), FImage);
}

TEST_F(ImageLib, TransformsMovePixelsAsNamed) {
  using Rows = std::vector<std::vector<QRgb>>;
  struct TCase {
    const char* name;
    // The crop cases are lambdas without captures, which convert to this plain function pointer.
    bool (*transform)(uint32_t);
    Rows expected;
  };
  // Turning right makes the left column, read from the bottom up, the new first row: D, A. The
  // first crop has its top of -5 cut to 0 and keeps x 1 and 2 of row 0, which are B and C; the
  // second is cut to the single pixel F.
  const TCase cases[] = {
      {"rotate right", ImageLib_RotateRight, {{D, A}, {E, B}, {F, C}}},
      {"rotate left", ImageLib_RotateLeft, {{C, F}, {B, E}, {A, D}}},
      {"flip", ImageLib_Flip, {{D, E, F}, {A, B, C}}},
      {"mirror", ImageLib_Mirror, {{C, B, A}, {F, E, D}}},
      {"crop", [](uint32_t i) { return ImageLib_Crop(i, 1, -5, 3, 1); }, {{B, C}}},
      {"crop beyond", [](uint32_t i) { return ImageLib_Crop(i, 2, 1, 99, 99); }, {{F}}},
  };
  const std::string path = WriteFile(FFolder, "six.png", Encoded(SixPixels(), "png"));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t index = ImageLib_CreateFromFile(path, 0);
    ASSERT_TRUE(c.transform(index));
    EXPECT_EQ(PixelsOf(ImageOf(index)), c.expected);
  }
}

TEST_F(ImageLib, CropThatLeavesNothingKeepsTheImage) {
  const uint32_t index = ImageLib_CreateFromFile(WriteFile(FFolder, "six.png", Encoded(SixPixels(), "png")), 0);
  // Nothing is left in three ways: left equals right, left starts at the image's width of 3, and
  // the edges are in reverse order.
  EXPECT_FALSE(ImageLib_Crop(index, 2, 0, 2, 2));
  EXPECT_FALSE(ImageLib_Crop(index, 3, 0, 9, 2));
  EXPECT_FALSE(ImageLib_Crop(index, 2, 1, 1, 0));
  EXPECT_EQ(PixelsOf(ImageOf(index)), PixelsOf(SixPixels()));
}

TEST_F(ImageLib, GrayScaleKeepsLightnessAndAlpha) {
  const uint32_t index = ImageLib_CreateFromFile(WriteFile(FFolder, "six.png", Encoded(SixPixels(), "png")), 0);
  ASSERT_TRUE(ImageLib_GrayScale(index));
  EXPECT_EQ(ImageLib_GetBpp(index), 8);
  const QImage grey = ImageOf(index);
  const QRgb source[] = {A, B, C};
  for (int x = 0; x < 3; ++x) {
    const QRgb p = grey.pixel(x, 0);
    EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
    // qGray weighs the channels differently and gives 87 for A, 127 for B and 39 for C. The
    // tolerance of 2 leaves room for a conversion that rounds differently.
    EXPECT_NEAR(qRed(p), qGray(source[x]), 2);
  }
  EXPECT_GT(qRed(grey.pixel(1, 0)), qRed(grey.pixel(2, 0))); // green is lighter than blue

  QImage halfSeen(2, 1, QImage::Format_ARGB32);
  halfSeen.setPixel(0, 0, qRgba(255, 0, 0, 128));
  halfSeen.setPixel(1, 0, qRgba(0, 0, 255, 255));
  const uint32_t alpha = ImageLib_CreateFromFile(WriteFile(FFolder, "alpha.png", Encoded(halfSeen, "png")), 0);
  EXPECT_EQ(ImageLib_GetBpp(alpha), 32);
  ASSERT_TRUE(ImageLib_GrayScale(alpha));
  // An image with alpha stays at 32 bits, because 8 bits of grey have no place for the
  // transparency.
  EXPECT_EQ(ImageLib_GetBpp(alpha), 32);
  const QImage greyAlpha = ImageOf(alpha);
  EXPECT_EQ(qAlpha(greyAlpha.pixel(0, 0)), 128);
  EXPECT_EQ(qRed(greyAlpha.pixel(1, 0)), qBlue(greyAlpha.pixel(1, 0)));
}

TEST_F(ImageLib, SaveAndEncodeRoundTrip) {
  // The source is a BMP so that the automatic type can be told from PNG, which is the fallback for
  // images without a writable type of their own.
  const uint32_t index = ImageLib_CreateFromFile(WriteFile(FFolder, "six.bmp", Encoded(SixPixels(), "bmp")), 0);
  struct TCase {
    uint32_t type;
    const char* name;
    uint32_t readType;
  };
  const TCase cases[] = {
      {kImageTypePng, "out.png", kImageTypePng},
      {kImageTypeBmp, "out.bmp", kImageTypeBmp},
      {kImageTypeAuto, "own_type.img", kImageTypeBmp}, // the image's own type
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = FFolder + "/" + c.name;
    ASSERT_EQ(ImageLib_Save(index, path, c.type), 1);
    const uint32_t back = ImageLib_CreateFromFile(path, 0);
    ASSERT_NE(back, kImageLibNoIndex);
    EXPECT_EQ(ImageLib_GetType(back), c.readType);
    // Files and buffers are both compared with the original picture, so a loss in either way of
    // encoding shows up here.
    EXPECT_EQ(PixelsOf(ImageOf(back)), PixelsOf(SixPixels()));

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ImageLib_EncodeToBuffer(index, bytes, c.type));
    const uint32_t decoded = ImageLib_CreateFromBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    EXPECT_EQ(ImageLib_GetType(decoded), c.readType);
    EXPECT_EQ(PixelsOf(ImageOf(decoded)), PixelsOf(SixPixels()));
  }
  // No GIF writer, an unknown type, no such folder: refused, nothing written.
  EXPECT_EQ(ImageLib_Save(index, FFolder + "/out.gif", kImageTypeGif), 0);
  EXPECT_EQ(ImageLib_Save(index, FFolder + "/out.xyz", 77), 0);
  // The missing folders are not created; the save simply fails.
  EXPECT_EQ(ImageLib_Save(index, FFolder + "/no/such/out.png", kImageTypePng), 0);
  EXPECT_EQ(ImageLib_Save(index, "", kImageTypePng), 0);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(FFolder + "/out.gif")));
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(ImageLib_EncodeToBuffer(index, bytes, kImageTypeGif));
}

TEST_F(ImageLib, FailedSaveKeepsTheOldFile) {
  const std::string path = WriteFile(FFolder, "keep.png", "old contents");
  const uint32_t index = ImageLib_Create(4, 4, 24, 0);
  // The save fails because GIF can only be read. The file already at the path must survive that,
  // so it may not be emptied before the encoding has succeeded.
  EXPECT_EQ(ImageLib_Save(index, path, kImageTypeGif), 0);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old contents"));
}

TEST_F(ImageLib, JpegQualityTellsTheEncoder) {
  // A noisy picture, so that the quality shows in the size.
  QImage noise(64, 64, QImage::Format_RGB32);
  // The products and remainders make neighbouring pixels differ sharply. A flat picture would
  // compress to nearly the same size at any quality.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
  const uint32_t index = ImageLib_CreateFromFile(WriteFile(FFolder, "noise.png", Encoded(noise, "png")), 0);

  ImageLib_SetJpegQuality(10);
  std::vector<uint8_t> low;
  ASSERT_TRUE(ImageLib_EncodeToBuffer(index, low, kImageTypeJpeg));
  ImageLib_SetJpegQuality(95);
  EXPECT_EQ(ImageLib_GetJpegQuality(), 95);
  std::vector<uint8_t> high;
  ASSERT_TRUE(ImageLib_EncodeToBuffer(index, high, kImageTypeJpeg));
  EXPECT_LT(low.size(), high.size());
  EXPECT_EQ(ImageLib_GetType(ImageLib_CreateFromBuffer(high.data(), static_cast<uint32_t>(high.size()), 0)),
            kImageTypeJpeg);

  // Values outside the range go to the nearer end: 0 becomes 1 and 200 becomes 100.
  ImageLib_SetJpegQuality(0);
  EXPECT_EQ(ImageLib_GetJpegQuality(), 1);
  ImageLib_SetJpegQuality(200);
  EXPECT_EQ(ImageLib_GetJpegQuality(), 100);
}

TEST_F(ImageLib, JpegOfATransparentImageIsOnWhite) {
  const uint32_t index = ImageLib_Create(8, 8, 32, 0); // fully transparent
  std::vector<uint8_t> jpeg;
  ASSERT_TRUE(ImageLib_EncodeToBuffer(index, jpeg, kImageTypeJpeg));
  const QImage back = QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "jpeg");
  // JPEG has no alpha, and the transparent pixels are stored as black, so merely dropping the
  // alpha would give a value near 0. The margin below 255 allows for JPEG loss.
  EXPECT_GE(qGray(back.pixel(4, 4)), 250);
}

TEST_F(ImageLib, FreeDestroysEverything) {
  const uint32_t image = ImageLib_Create(3, 3, 24, 0);
  const uint32_t bitmap = ImageLib_ContextBitmap_Create(nullptr, 3, 3, 24);
  // TearDown frees the layer once more after this, so the call must also work when nothing is
  // left.
  FreeImageLib();
  EXPECT_EQ(ImageLib_GetWidth(image), 0u);
  EXPECT_EQ(ImageLib_ContextBitmap_GetDC(bitmap), nullptr);
}

} // namespace
