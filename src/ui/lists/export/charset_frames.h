// The two choice frames of CSV files: TCharsetFrame (27 character sets by their codes) and
// TDateFormatFrame (24 date patterns).
#pragma once

#include <QFrame>

#include <cstdint>
#include <string>

class QComboBox;

class TCharsetFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCharsetFrame(QWidget* parent = nullptr);

  // The code of the chosen item; 12 (UTF-8) when none is chosen.
  virtual uint8_t GetCharset() const;
  // Chooses the item of a code 1..27; any other code changes nothing.
  virtual void SetCharset(int code);

  QComboBox* CBCharset;
};

class TDateFormatFrame : public QFrame {
  Q_OBJECT

public:
  explicit TDateFormatFrame(QWidget* parent = nullptr);

  // The pattern of the chosen item in lower case ("dd-mm-yyyy"); the list always has a choice.
  virtual std::string GetDateFormat() const;

  QComboBox* CBDateFormat;
};
