// The charset and date-format frames.
#include "ui/lists/export/charset_frames.h"

#include "core/basics/ascii_text.h"
#include "ui/kit/form_builder.h"

#include <QComboBox>
#include <QHBoxLayout>

#include <iterator>

using namespace tvx::kit;

namespace {

// The character-set code of each list item, in list order.
constexpr uint8_t kCharsetCodes[] = {1,  2,  15, 16, 17, 13, 14, 18, 19, 20, 21, 22, 23, 24,
                                     25, 26, 27, 11, 10, 9,  8,  7,  6,  5,  4,  3,  12};
// Zero-based position of code 12 in kCharsetCodes, whose 27 entries end with it. It has to move
// with the table, or the frame would start on another character set.
constexpr int kUtf8Item = 26;
constexpr uint8_t kUtf8 = 12;

// The pattern of each list item, in list order.
constexpr const char* kDateFormats[] = {
    "DD-MM-YYYY", "MM-DD-YYYY", "DD-MM-YY",   "MM-DD-YY", "YYYY-MM-DD", "YY-MM-DD",   "DD/MM/YYYY", "MM/DD/YYYY",
    "DD/MM/YY",   "MM/DD/YY",   "YYYY/MM/DD", "YY/MM/DD", "DD.MM.YYYY", "MM.DD.YYYY", "DD.MM.YY",   "MM.DD.YY",
    "YYYY.MM.DD", "YY.MM.DD",   "DDMMYYYY",   "MMDDYYYY", "DDMMYY",     "MMDDYY",     "YYYYMMDD",   "YYMMDD",
};

QHBoxLayout* FrameLayout(QWidget* frame, QWidget* control) {
  auto* layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(control);
  return layout;
}

} // namespace

TCharsetFrame::TCharsetFrame(QWidget* parent) : QFrame(parent) {
  CBCharset = MakeControl<QComboBox>(this, "CBCharset");
  CBCharset->setMaxVisibleItems(16);
  CBCharset->setCurrentIndex(kUtf8Item);
  FrameLayout(this, CBCharset)->setAlignment(Qt::AlignTop);
}

// Translates the list position into a code through kCharsetCodes, so the table and the combo box
// items must keep the same order.
uint8_t TCharsetFrame::GetCharset() const {
  const int item = CBCharset->currentIndex();
  // The combo box reports -1 when nothing is chosen, which must not index the table.
  if (item < 0 || item >= static_cast<int>(std::size(kCharsetCodes))) return kUtf8;
  return kCharsetCodes[item];
}

// The inverse of GetCharset, a search of the table: code 3 is found at position 25. The code stays
// an int for the comparison, because narrowed to eight bits 268 would pass for 12.
void TCharsetFrame::SetCharset(int code) {
  for (std::size_t i = 0; i < std::size(kCharsetCodes); ++i)
    if (kCharsetCodes[i] == code) {
      CBCharset->setCurrentIndex(static_cast<int>(i));
      return;
    }
}

TDateFormatFrame::TDateFormatFrame(QWidget* parent) : QFrame(parent) {
  // The items name the formats of kDateFormats in their order, the year as "RRRR" / "RR" in Polish.
  CBDateFormat = MakeControl<QComboBox>(this, "CBDateFormat");
  CBDateFormat->setMaxVisibleItems(18);
  CBDateFormat->setCurrentIndex(0);
  FrameLayout(this, CBDateFormat);
}

std::string TDateFormatFrame::GetDateFormat() const {
  const int item = CBDateFormat->currentIndex();
  // Without a usable choice the first pattern stands in, "dd-mm-yyyy", so the caller always gets a
  // pattern.
  if (item < 0 || item >= static_cast<int>(std::size(kDateFormats))) return LowerAscii(kDateFormats[0]);
  return LowerAscii(kDateFormats[item]);
}
