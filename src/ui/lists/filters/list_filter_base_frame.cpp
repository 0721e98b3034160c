// The base of the filter panels.
#include "ui/lists/filters/list_filter_base_frame.h"

#include "ui/kit/form_builder.h"

#include <QLabel>

// Builds the panel's one label and serves the description straight from it: the label's text is
// the only copy, so reads and writes cannot drift apart.
TListFilterBaseFrame::TListFilterBaseFrame(QWidget* parent) : QWidget(parent) {
  LDescription = tvx::kit::MakeControl<QLabel>(this, "LDescription");
}

std::string TListFilterBaseFrame::GetDescription() const { return LDescription->text().toStdString(); }

void TListFilterBaseFrame::SetDescription(const std::string& text) {
  LDescription->setText(QString::fromStdString(text));
}
