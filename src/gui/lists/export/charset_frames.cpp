// The charset and date-format frames.
#include "gui/lists/export/charset_frames.h"

#include "basics/ascii_text.h"
#include "gui/kit/core/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <iterator>

using namespace tvx::kit;

namespace {

// The character-set code of each list item, in list order.
constexpr uint8_t kCharsetCodes[] = {1,  2,  15, 16, 17, 13, 14, 18, 19, 20, 21, 22, 23, 24,
                                     25, 26, 27, 11, 10, 9,  8,  7,  6,  5,  4,  3,  12};
// The index of the last of the 27 entries above, whose code is kUtf8; it must be changed if the
// list order changes.
constexpr int kUtf8Item = 26;
constexpr uint8_t kUtf8 = 12;

// The pattern of each list item, in list order.
constexpr const char* kDateFormats[] = {
    "DD-MM-YYYY", "MM-DD-YYYY", "DD-MM-YY",   "MM-DD-YY", "YYYY-MM-DD", "YY-MM-DD",   "DD/MM/YYYY", "MM/DD/YYYY",
    "DD/MM/YY",   "MM/DD/YY",   "YYYY/MM/DD", "YY/MM/DD", "DD.MM.YYYY", "MM.DD.YYYY", "DD.MM.YY",   "MM.DD.YY",
    "YYYY.MM.DD", "YY.MM.DD",   "DDMMYYYY",   "MMDDYYYY", "DDMMYY",     "MMDDYY",     "YYYYMMDD",   "YYMMDD",
};

// The constructor installs the layout in the frame, which then owns it. It is returned so that the
// caller can adjust it further.
QHBoxLayout* FrameLayout(QWidget* frame, QWidget* control) {
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(control);
  return layout;
}

} // namespace

TCharsetFrame::TCharsetFrame(QWidget* parent) : QFrame(parent) {
  // The items are separated by semicolons and must stay in the order of kCharsetCodes, as only the
  // position links a text to its code.
  CBCharset = MakeControl<QComboBox>(
      this, "CBCharset",
      QStringLiteral("ISO-8859-1 (zachodnie);ISO-8859-2 (Europa Śr.);ISO-8859-3 (Europa Płd);ISO-8859-4 (Europa Płn);"
                     "ISO-8859-5 (cyrylica);KOI8-R (rosyjski);KOI8-U (ukraiński);ISO-8859-6 (arabskie);"
                     "ISO-8859-7 (grecki);ISO-8859-8-I (hebrajski);ISO-8859-9 (turecki);ISO-8859-10 (nordyckie);"
                     "ISO-8859-11 (tajski);ISO-8859-13 (bałtyckie);ISO-8859-14 (celtyckie);"
                     "ISO-8859-15 (zachodnie);ISO-8859-16;Windows1250 (Europa Śr.);Windows1251 (cyrylica);"
                     "Windows1252 (zachodnie);Windows1253 (grecki);Windows1254 (turecki);Windows1255 (hebrajski);"
                     "Windows1256 (arabskie);Windows1257 (bałtyckie);Windows1258 (wietnamski);"
                     "UTF-8 (wielojęzykowe);"));
  CBCharset->setMaxVisibleItems(16);
  CBCharset->setCurrentIndex(kUtf8Item);
  FrameLayout(this, CBCharset)->setAlignment(Qt::AlignTop);
}

// Item 3 gives code 16, for example. With nothing selected the index is -1 and the answer is
// UTF-8.
uint8_t TCharsetFrame::GetCharset() const {
  const int item = CBCharset->currentIndex();
  if (item < 0 || item >= static_cast<int>(std::size(kCharsetCodes))) return kUtf8;
  return kCharsetCodes[item];
}

// The reverse search: code 16 selects item 3. A code that is not in the table leaves the selection
// as it was.
void TCharsetFrame::SetCharset(int code) {
  for (std::size_t i = 0; i < std::size(kCharsetCodes); ++i)
    if (kCharsetCodes[i] == code) {
      CBCharset->setCurrentIndex(static_cast<int>(i));
      return;
    }
}

// The shown items are built from kDateFormats in the same order, so an item's index is also its
// index in the table.
TDateFormatFrame::TDateFormatFrame(QWidget* parent) : QFrame(parent) {
  QString items;
  for (const char* format : kDateFormats) {
    // The Polish list names the year "RRRR" / "RR".
    items += QString::fromLatin1(format).replace(QLatin1Char('Y'), QLatin1Char('R')) + QLatin1Char(';');
  }
  CBDateFormat = MakeControl<QComboBox>(this, "CBDateFormat", items);
  CBDateFormat->setMaxVisibleItems(18);
  CBDateFormat->setCurrentIndex(0);
  FrameLayout(this, CBDateFormat);
}

// Reads the table and not the shown text, so the Polish year letters never get out: the item
// "DD-MM-RRRR" gives "dd-mm-yyyy". Without a selection the first pattern is used.
std::string TDateFormatFrame::GetDateFormat() const {
  const int item = CBDateFormat->currentIndex();
  if (item < 0 || item >= static_cast<int>(std::size(kDateFormats))) return LowerAscii(kDateFormats[0]);
  return LowerAscii(kDateFormats[item]);
}
