// The date and time pickers, the multi-select window and the date frames of smart list cells.
#include "ui/smartlist/smart_list_editors.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/objects/neutral_text.h"
#include "ui/kit/base_form.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/cell_typing.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/spin_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <optional>

using namespace tvx::kit;

namespace {

constexpr const char* kTimeCalendarSection = "SMARTLISTTIMECALENDARWND";

// The base size is 27 pixels at 120 dpi, scaled by the widget's vertical dpi and rounded half up.
// At 96 dpi this is 21.6 + 0.5 = 22.1, so 22; at 120 dpi it is 27. Both frames use the result as
// their fixed height too, so button and frame stay equally tall.
int FrameButtonSize(const QWidget* widget) {
  return static_cast<int>(std::floor(widget->logicalDpiY() * 27.0 / 120.0 + 0.5));
}

QLineEdit* MakeTimeField(TBaseForm* form, const char* name) {
  auto* field = MakeControl<QLineEdit>(form, name);
  field->setText(QStringLiteral("0"));
  field->setAlignment(Qt::AlignCenter);
  // Four characters leave room for entries such as "75" or "1234", so the length limit does not
  // enforce a range; BOKClick does that on OK.
  field->setMaxLength(4);
  return field;
}

// An up-down pair of arrows for a field (its own number is not shown).
QSpinBox* MakeUpDown(TBaseForm* form, const char* name, int maximum) {
  auto* spin = MakeSpinBox(form, name);
  spin->setRange(0, maximum);
  spin->setWrapping(false);
  // Only the arrows are wanted: the number is shown by the separate line edit, which the window
  // fills from valueChanged.
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setVisible(false);
  spin->setMaximumWidth(spin->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  return spin;
}

} // namespace

// ---- date picker

TSmartListCalendarWnd::TSmartListCalendarWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SmartListCalendarWnd");
  BuildCalendarWindow(this, Calendar, Panel, BOK, BCancel, mrOk, /*weekNumbers=*/true);
  // The size is given for 120 dpi and brought to 96 by integer arithmetic. Multiplying first keeps
  // the precision: 217 * 96 / 120 is 173 and 264 * 96 / 120 is 211, while 96 / 120 taken first
  // would be 0.
  SetClientSize(217 * 96 / 120, 264 * 96 / 120);
}

void TSmartListCalendarWnd::FormShow() { BOK->setFocus(); }

// The date is both the start of the selection and the answer. It is written only on OK, so after a
// cancel the caller's date and panel are as before. The panel may be null when only the date is
// wanted.
bool TSmartListCalendarWnd::PickDateToEditField(TDateTime& date, QLabel* panel) {
  Calendar->setSelectedDate(ToQDate(date));
  if (ShowModal() != mrOk) return false;
  date = FromQDate(Calendar->selectedDate());
  if (panel) panel->setText(QString::fromStdString(" " + tvx::neutral_text::FormatDateTime("dd-mm-yyyy", date)));
  return true;
}

// ---- date and time picker

TSmartListTimeCalendarWnd::TSmartListTimeCalendarWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SmartListTimeCalendarWnd");
  // OK carries mrNone here, unlike in the date picker, because the typed time has to be checked
  // first; BOKClick sets mrOk itself once both parts are in range.
  QVBoxLayout* layout = BuildCalendarWindow(this, Calendar, Panel, BOK, BCancel, mrNone, /*weekNumbers=*/false);
  Label1 = MakeControl<QLabel>(this, "Label1");
  Label2 = MakeControl<QLabel>(this, "Label2");
  for (QLabel* label : {Label1, Label2}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
  }
  MHours = MakeTimeField(this, "MHours");
  UDHours = MakeUpDown(this, "UDHours", 23);
  MMinutes = MakeTimeField(this, "MMinutes");
  UDMinutes = MakeUpDown(this, "UDMinutes", 59);
  for (QLineEdit* field : {MHours, MMinutes}) SelectWholeOnEntry(field);
  auto* time = new QHBoxLayout;
  time->addStretch(1);
  time->addWidget(Label1);
  time->addWidget(MHours);
  time->addWidget(UDHours);
  time->addWidget(Label2);
  time->addWidget(MMinutes);
  time->addWidget(UDMinutes);
  time->addStretch(1);
  layout->insertLayout(1, time);
  SetClientSize(217 * 96 / 120, 329 * 96 / 120);
  // The arrows write into the fields, and the fields are what BOKClick and PickDateTimeToEditField
  // read. A new way of setting the time must therefore end in the field texts, not just in the
  // spin boxes.
  connect(UDHours, &QSpinBox::valueChanged, this, [this](int v) { MHours->setText(QString::number(v)); });
  connect(UDMinutes, &QSpinBox::valueChanged, this,
          [this](int v) { MMinutes->setText(QString::fromStdString(IntToStrEx(v))); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// Used for minutes, while hours are written without padding, so five past seven shows as 7 and 05.
// The value must not be negative, since the "0" would go before the sign.
std::string TSmartListTimeCalendarWnd::IntToStrEx(int value) {
  return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}

void TSmartListTimeCalendarWnd::SetHours(int hours) {
  // The blocker keeps valueChanged from writing the field a second time. The text is set directly
  // below, which also covers a spin box already at this value: it would emit nothing, and a text
  // typed at an earlier showing of the shared window would remain.
  const QSignalBlocker block(UDHours);
  UDHours->setValue(hours);
  MHours->setText(QString::number(hours));
}

void TSmartListTimeCalendarWnd::SetMinutes(int minutes) {
  // Blocked for the same reason as in SetHours; the field gets the padded form, so 5 shows as
  // "05".
  const QSignalBlocker block(UDMinutes);
  UDMinutes->setValue(minutes);
  MMinutes->setText(QString::fromStdString(IntToStrEx(minutes)));
}

void TSmartListTimeCalendarWnd::FormShow() { BOK->setFocus(); }

namespace {

// The hours or the minutes typed into their field; -1, outside the range of either, for a text
// that is no whole number (the digits picked out of "1x" are no hour).
int TypedTimePart(const QLineEdit* edit) {
  // The limit of 100 keeps the cast to int within range and leaves the exact check to BOKClick.
  // "75" comes back as 75 and fails there as a minute; "150" comes back as -1 and fails as well.
  const std::optional<std::int64_t> value = TypedWholeOf(TNumberKind::Count, edit->text().toStdString());
  return value && *value < 100 ? static_cast<int>(*value) : -1;
}

} // namespace

// Both fields are tidied before either is checked, so "5" minutes becomes "05" even if the hours
// are then refused. Hours are checked first and one message is shown per click. Each refusal
// returns without a modal result, which keeps the window open for another try.
void TSmartListTimeCalendarWnd::BOKClick() {
  const int hours = TypedTimePart(MHours);
  const int minutes = TypedTimePart(MMinutes);
  // A number read is shown as the picker shows it; a text that is none stays for the user to mend.
  if (hours >= 0) MHours->setText(QString::number(hours));
  if (minutes >= 0) MMinutes->setText(QString::fromStdString(IntToStrEx(minutes)));
  if (hours < 0 || hours > 23) {
    ErrorMsg(GTL_LngStr(kTimeCalendarSection, "ErrorHoursRange"));
    return;
  }
  if (minutes < 0 || minutes > 59) {
    ErrorMsg(GTL_LngStr(kTimeCalendarSection, "ErrorMinutesRange"));
    return;
  }
  SetModalResult(mrOk);
}

// The window is one shared instance, so calendar and fields are set from the value at every call
// before it is shown. On a cancel neither the value nor the panel is touched.
bool TSmartListTimeCalendarWnd::PickDateTimeToEditField(TDateTime& value, QLabel* panel) {
  Calendar->setSelectedDate(ToQDate(value));
  const TTimeParts t = DecodeTime(value);
  SetHours(t.Hour);
  SetMinutes(t.Minute);
  if (ShowModal() != mrOk) return false;
  // The fields are read again rather than remembered from the click. BOKClick gives mrOk only
  // after checking them, so hours are 0 to 23 and minutes 0 to 59 here, never the -1 of an
  // unreadable text.
  const TDateTime time = EncodeTime(TypedTimePart(MHours), TypedTimePart(MMinutes), 0);
  value = CombineDateTime(FromQDate(Calendar->selectedDate()), time);
  if (panel) panel->setText(QString::fromStdString(" " + DateToStrRegional(value) + " " + HourMinuteText(value)));
  return true;
}

// ---- multi-select

TSmartListMultiSelWnd::TSmartListMultiSelWnd(QWidget* owner) : TSmartListEditDialog(owner) {
  SetFormDesign(this, "SmartListMultiSelWnd");
  SetBorderStyle(TBorderStyle::bsSizeToolWin);
  SetFormPosition(TPosition::poDesktopCenter);
  ListBox = MakeControl<QListWidget>(this, "ListBox");
  ListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  // No modal result on the button: BOKClick has to store the selection in the item before the
  // dialog closes.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(ListBox, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(212, 219);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// The list is rebuilt at each showing, because the one window serves different columns and items.
// Without a column or an item it stays empty.
void TSmartListMultiSelWnd::FormShow() {
  ListBox->clear();
  if (!FColumn || !FItem) return;
  setWindowTitle(QString::fromStdString(FColumn->Caption()));
  const std::uint32_t value = static_cast<std::uint32_t>(ValueToInt(FItem->Values(FColumn->Index())));
  const TSmartListDictionary& dictionary = FColumn->Dictionary;
  // Rows are added in dictionary order, so row i is entry i. BOKClick relies on this when it looks
  // up the id of a selected row; sorting or filtering the list would break it.
  for (int i = 0; i < dictionary.Count(); ++i) {
    auto* entry = new QListWidgetItem(QString::fromStdString(dictionary.Captions(i)), ListBox);
    // An entry is selected when it shares a bit with the stored value; the top bit is masked out
    // of the test. With ids 1, 2 and 4, the value 5 selects the first and the third. An entry with
    // id 0 is never selected.
    entry->setSelected((value & static_cast<std::uint32_t>(dictionary.Ids(i)) & 0x7FFFFFFFu) != 0);
  }
}

// The new value is built from the selected rows alone, so bits that no selected entry carries are
// dropped. With an empty dictionary the item is left untouched, yet the dialog still closes with
// OK.
void TSmartListMultiSelWnd::BOKClick() {
  if (FColumn && FItem && FColumn->Dictionary.Count() > 0) {
    const int column = FColumn->Index();
    std::int32_t value = 0;
    // Zero is stored before the loop, so a list with nothing selected clears the cell.
    FItem->SetValues(column, value);
    for (int i = 0; i < ListBox->count(); ++i) {
      if (!ListBox->item(i)->isSelected()) continue;
      // Ids are added, not or-ed, which gives the bit set as long as no two selected entries share
      // a bit. Selecting ids 1 and 4 stores 0, then 1, then 5, so the item passes through the
      // partial sums.
      value += FColumn->Dictionary.Ids(i);
      FItem->SetValues(column, value);
    }
  }
  SetModalResult(mrOk);
}

// ---- date frame

namespace {

QLabel* MakeDatePanel(QWidget* parent) {
  auto* panel = new QLabel(parent);
  panel->setObjectName(QStringLiteral("DatePanel"));
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  panel->setFont(font);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
  panel->setPalette(palette);
  return panel;
}

QToolButton* MakeFrameButton(QWidget* parent, const char* name, int size) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoRaise(true);
  // Without a focus policy the button leaves the keyboard focus where it is when clicked.
  button->setFocusPolicy(Qt::NoFocus);
  button->setIcon(SmartListButtonImages()[3]);
  button->setFixedSize(size, size);
  return button;
}

// The date as its edit shows it to be typed into: the regional short date, nothing for none.
std::string TypedDateText(TDateTime date) { return date == 0 ? std::string() : DateToStrRegional(date); }

} // namespace

// A new frame shows the current date until SetDate is called, and the constructor does not call
// OnDateChange.
TSmartListDateFrame::TSmartListDateFrame(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("SmartListDateFrame"));
  setBackgroundRole(QPalette::Base);
  const int size = FrameButtonSize(this);
  DatePanel = MakeDatePanel(this);
  SBDateOfSale = MakeFrameButton(this, "SBDateOfSale", size);
  SBContinuous = MakeFrameButton(this, "SBContinuous", size);
  SBContinuous->setCheckable(true);
  SBContinuous->hide();
  // An empty square as wide as a button. Hidden, it takes no room in the layout; SetContinuous
  // shows it, which narrows the date by that width.
  FToggleRoom = new QWidget(this);
  FToggleRoom->setFixedSize(size, size);
  FToggleRoom->hide();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(DatePanel, 1);
  layout->addWidget(SBDateOfSale);
  layout->addWidget(FToggleRoom);
  OnClick(SBDateOfSale, TCommandKind::Acts, [this] { SBDateOfSaleClick(); });
  OnClick(SBContinuous, TCommandKind::Acts, [this] {
    FContinuous = SBContinuous->isChecked();
    ShowText();
  });
  EDate = new QLineEdit(this);
  EDate->setObjectName(QStringLiteral("EDate"));
  EDate->setFrame(false);
  EDate->setFont(DatePanel->font());
  EDate->hide();
  EDate->installEventFilter(this);
  // The edit sits next to the panel with the same stretch. Only one of the two is visible at a
  // time, so the edit opens exactly where the date was.
  layout->insertWidget(1, EDate, 1);
  // QLineEdit emits this on Enter and on losing the focus, so both ways of finishing meet in
  // TakeTypedDate.
  connect(EDate, &QLineEdit::editingFinished, this, [this] { TakeTypedDate(); });
  // A click or Tab gives the cell the focus, which then takes the typing.
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(size);
  ShowText();
}

// The edit loses the focus while it is destroyed: nothing typed is taken then.
TSmartListDateFrame::~TSmartListDateFrame() { disconnect(EDate, nullptr, this, nullptr); }

void TSmartListDateFrame::keyPressEvent(QKeyEvent* event) {
  // The enabled state of the button doubles as the frame's own: a frame switched off by
  // Enable(false) starts no edit, by key or by double click.
  if (FTyping || !SBDateOfSale->isEnabled()) {
    QFrame::keyPressEvent(event);
    return;
  }
  switch (tvx::kit::CellKeyOf(*event)) {
  case tvx::kit::TCellKey::ckTypeOver: StartTypedDate(event->text()); return;
  case tvx::kit::TCellKey::ckEdit:
    // The edit must be open and filled before it is handed the key that started it.
    StartTypedDate({});
    tvx::kit::StartEditByKey(*EDate, *event);
    return;
  case tvx::kit::TCellKey::ckOther: break;
  }
  QFrame::keyPressEvent(event);
}

// A click on the date is the cell's own: the row does not take it.
void TSmartListDateFrame::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
    return;
  }
  QFrame::mousePressEvent(event);
}

void TSmartListDateFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && SBDateOfSale->isEnabled() && !FTyping) {
    StartTypedDate({});
    return;
  }
  QFrame::mouseDoubleClickEvent(event);
}

bool TSmartListDateFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EDate && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // Given up: the typed text goes unsaid, the date shown again.
    EDate->setText(QString::fromStdString(TypedDateText(FDate)));
    EndTypedDate();
    // Esc is consumed here, so it ends only the edit and does not travel on to a surrounding
    // dialog, which would close on it.
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

void TSmartListDateFrame::StartTypedDate(const QString& typed) {
  // A date field of the kit while it is typed into: a text that is no date is refused naming the
  // column, before a button that takes the window's texts first (its Save, its OK) acts.
  tvx::kit::TTypedFieldRule rule;
  rule.Kind = TInputKind::Date;
  // An empty or unchanged text passes without being parsed, in line with TakeTypedDate, which
  // closes the edit on both and keeps the date. Change the two together.
  rule.Takes = [this](const QString& text) {
    const std::string entered = text.trimmed().toStdString();
    const std::string shown = TypedDateText(FDate);
    return entered.empty() || entered == shown || RegionalStrToDate(entered, KitNow()).has_value();
  };
  rule.Take = [this] { TakeTypedDate(); };
  // The message arguments are the field's name, the refused text and today's date, the last as a
  // sample of the expected format.
  rule.Refusal = [](const std::string& field, const std::string& refused, tvx::kit::TRefusal refusal) {
    return tvx::kit::TTypedRefusal{tvx::kit::RefusalKey(refusal, "NoteNotADate", "ErrorNotADateKept", "ErrorNotADate"),
                                   {field, refused, DateToStrRegional(std::floor(KitNow()))}};
  };
  tvx::kit::MakeTypedField(EDate, std::move(rule), QString::fromStdString(Caption));
  tvx::kit::KeepTextWhileHidden(EDate);
  EDate->setAlignment(DatePanel->alignment());
  EDate->setText(QString::fromStdString(TypedDateText(FDate)));
  FTyping = true;
  DatePanel->hide();
  EDate->show();
  EDate->setFocus(Qt::OtherFocusReason);
  // One character left after trimming replaces the text; anything else keeps it. A typed space
  // trims to nothing and so opens the edit with the date kept.
  if (typed.trimmed().size() == 1)
    tvx::kit::StartTypedEdit(*EDate, typed);
  else
    tvx::kit::StartKeptEdit(*EDate);
}

// FTyping has to be cleared first: moving the focus and hiding the edit can both emit
// editingFinished, and TakeTypedDate then returns at once. The focus goes back to the frame only
// if the edit still has it, so a control the user has moved to keeps it.
void TSmartListDateFrame::EndTypedDate() {
  if (!FTyping) return;
  FTyping = false; // the focus leaving the edit takes nothing more
  if (EDate->hasFocus()) setFocus(Qt::OtherFocusReason);
  EDate->hide();
  DatePanel->show();
}

void TSmartListDateFrame::TakeTypedDate() {
  if (!FTyping) return;
  // The focus went to a button that takes the window's texts first: the button takes this one.
  if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
    if (tvx::kit::CommandTakesTexts(button) && tvx::kit::GateForm(button))
      if (!tvx::kit::NumberFieldTakesText(EDate)) return;
  const QString typed = EDate->text().trimmed();
  const std::string shown = TypedDateText(FDate);
  std::optional<TDateTime> read;
  // An unchanged text is not read back, so the date keeps any time of day it holds and
  // OnDateChange stays silent. Emptying the edit likewise leaves the date as it was.
  if (!typed.isEmpty() && typed.toStdString() != shown) {
    read = RegionalStrToDate(typed.toStdString(), KitNow());
    // A text that is no date stays in the edit for the user to mend, noted beside it, naming the
    // column, and taking no key; the date stays as it was.
    if (!read) {
      tvx::kit::CheckNumberField(EDate);
      return;
    }
  }
  // The edit is closed before the date is stored and announced, so an OnDateChange handler finds
  // the frame showing its panel again.
  EndTypedDate();
  if (!read) return;
  // A typed date is stored without a time of day: 45000.75 would become 45000.
  FDate = std::floor(*read);
  ShowText();
  if (OnDateChange) OnDateChange(this, FDate);
}

std::string TSmartListDateFrame::FormatDate() const {
  // Zero stands for no date and shows as an empty panel.
  if (FDate == 0) return {};
  return TDateFrameEx::DateToStrEx(FDate, FContinuous);
}

// The text comes from the virtual FormatDate, so an override changes what the panel shows. The
// call in the constructor still uses this class's own version, as virtual calls do during
// construction.
void TSmartListDateFrame::ShowText() { DatePanel->setText(QString::fromStdString(FormatDate())); }

// The date is taken as given, time of day included, and OnDateChange is called even if it equals
// the old one. A handler that calls SetDate on the same frame must have a way to stop the
// recursion.
void TSmartListDateFrame::SetDate(TDateTime date) {
  FDate = date;
  ShowText();
  if (OnDateChange) OnDateChange(this, date);
}

void TSmartListDateFrame::SetContinuous(bool continuous) {
  FContinuous = continuous;
  ShowText();
  SBContinuous->setChecked(continuous);
  FToggleRoom->setVisible(continuous);
}

void TSmartListDateFrame::SetAlignment(Qt::Alignment alignment) {
  // Only the horizontal part is taken; the vertical one is always centred, so right and top
  // becomes right and centred. StartTypedDate copies the result to the edit.
  DatePanel->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TSmartListDateFrame::Enable(bool enabled) {
  DatePanel->setEnabled(enabled);
  SBDateOfSale->setEnabled(enabled);
  SBContinuous->setEnabled(enabled);
}

// The picker works on a copy, so a cancel leaves FDate alone. On OK it has already written the
// panel, hence no ShowText here.
void TSmartListDateFrame::SBDateOfSaleClick() {
  TDateTime date = FDate;
  if (SmartListCalendarWnd().PickDateToEditField(date, DatePanel)) {
    FDate = date;
    if (OnDateChange) OnDateChange(this, date);
  }
  update();
}

// ---- date-time frame

TSmartListDateTimeFrame::TSmartListDateTimeFrame(QWidget* parent) : QFrame(parent), FDate(KitNow()) {
  setObjectName(QStringLiteral("SmartListDateTimeFrame"));
  setBackgroundRole(QPalette::Base);
  const int size = FrameButtonSize(this);
  DatePanel = MakeDatePanel(this);
  SBDate = MakeFrameButton(this, "SBDate", size);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(DatePanel, 1);
  layout->addWidget(SBDate);
  OnClick(SBDate, TCommandKind::Acts, [this] { SBDateClick(); });
  setFixedHeight(size);
  DatePanel->setText(QString::fromStdString(Format()));
}

// The text has the same form as the one PickDateTimeToEditField writes, leading space included, so
// the panel looks alike whether the value was set or picked.
std::string TSmartListDateTimeFrame::Format() const {
  if (FDate == 0) return {};
  return " " + DateToStrRegional(FDate) + " " + HourMinuteText(FDate);
}

// As in the date frame, each call notifies, even with an unchanged value.
void TSmartListDateTimeFrame::SetDate(TDateTime date) {
  FDate = date;
  DatePanel->setText(QString::fromStdString(Format()));
  if (OnDateChange) OnDateChange(this, date);
}

void TSmartListDateTimeFrame::SetAlignment(Qt::Alignment alignment) {
  DatePanel->setAlignment((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TSmartListDateTimeFrame::Enable(bool enabled) {
  DatePanel->setEnabled(enabled);
  SBDate->setEnabled(enabled);
}

// The picker fills the panel itself on OK; FDate follows and the change is announced. On a cancel
// both stay as they were.
void TSmartListDateTimeFrame::SBDateClick() {
  TDateTime value = FDate;
  if (SmartListTimeCalendarWnd().PickDateTimeToEditField(value, DatePanel)) {
    FDate = value;
    if (OnDateChange) OnDateChange(this, value);
  }
  update();
}

// ---- the instances

namespace {
TSmartListCalendarWnd* GCalendar = nullptr;
TSmartListTimeCalendarWnd* GTimeCalendar = nullptr;
TSmartListMultiSelWnd* GMultiSel = nullptr;
} // namespace

// The window is built at the first call and has no parent, so nothing but
// FreeSmartListEditorWindows deletes it. Like other widgets it belongs to the GUI thread; the
// check for null has no lock.
TSmartListCalendarWnd& SmartListCalendarWnd() {
  if (!GCalendar) GCalendar = new TSmartListCalendarWnd();
  return *GCalendar;
}

TSmartListTimeCalendarWnd& SmartListTimeCalendarWnd() {
  if (!GTimeCalendar) GTimeCalendar = new TSmartListTimeCalendarWnd();
  return *GTimeCalendar;
}

TSmartListMultiSelWnd& SmartListMultiSelWnd() {
  if (!GMultiSel) GMultiSel = new TSmartListMultiSelWnd();
  return *GMultiSel;
}

// Call it while the QApplication still exists, since widgets must not outlive it. References
// handed out earlier are invalid afterwards. The pointers are reset, so a second call does nothing
// and a later request builds a new window.
void FreeSmartListEditorWindows() {
  delete GCalendar;
  delete GTimeCalendar;
  delete GMultiSel;
  GCalendar = nullptr;
  GTimeCalendar = nullptr;
  GMultiSel = nullptr;
}
