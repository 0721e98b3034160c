// The settings windows of single template items: an image (TImageParamsWnd), the page footer
// (TAdFooterWnd), the two signatures (TIssSignWnd, TRecSignWnd) and the margins (TMarginsWnd).
// Each loads its part with LoadData and the caller stores it with SaveData only on OK.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

class TDocumentImage;
class TDocumentSpacing;
class TDocumentTemplateItem;

class TImageParamsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TImageParamsWnd(QWidget* owner = nullptr);

  virtual void LoadData(const TDocumentImage& image);
  virtual void SaveData(TDocumentImage& image) const;
  bool GetPrint() const;
  void SetPrint(bool print);
  // The sizes as their fields hold them, in millimetres; 0 for a field holding no size from 1 to
  // 1000 (a text typed that the field refuses, naming itself and its bounds).
  int ImageWidth() const;
  int ImageHeight() const;
  // The folder the open dialog starts in: the edited file's when it exists, else the user's pictures.
  std::string StartFolder() const;

  bool FImageLoaded = false;
  bool FChanging = false;
  bool FBcgImage = false;
  bool FShowPrintOption = false;
  uint32_t FNativeWidth = 0;
  uint32_t FNativeHeight = 0;

  QLabel* Img;
  QLabel* LFile;
  QLineEdit* EFile;
  QToolButton* SBFile;
  QLabel* LWidth;
  QLineEdit* EWidth;
  QSpinBox* UDWidth;
  QLabel* LWidthUnit;
  QLabel* LHeight;
  QLineEdit* EHeight;
  QSpinBox* UDHeight;
  QLabel* LHeightUnit;
  QCheckBox* CBProportional;
  QLabel* LQuality;
  QSlider* TBQuality;
  QLabel* LQualitySpeed;
  QLabel* LQualityBest;
  QPushButton* B300dpi;
  QPushButton* B600dpi;
  QGroupBox* GBPrint;
  QCheckBox* CBPrint;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  bool CloseQuery() override;

private:
  void SetupImage(const std::string& path);
  bool DrawImage();
  void SetScalePanel();
  void SetSizes(int width, int height);
  void SetSide(QLineEdit* edit, QSpinBox* upDown, int value);
  // The other side follows a change of one, when proportions are kept.
  void KeepProportions(bool widthChanged, int value);
  // A size typed into its field moves its up-down and, with proportions kept, the other side.
  void SizeTyped(QLineEdit* edit);
  void SBFileClick();
  void DpiClick(int dpi);

  std::string FDialogFolder;
};

// The page footer: its text or an image in place of it.
class TAdFooterWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAdFooterWnd(QWidget* owner = nullptr);
  ~TAdFooterWnd() override;

  virtual void LoadData(const TDocumentTemplateItem& item);
  virtual void SaveData(TDocumentTemplateItem& item) const;
  // The image button and the image option only while the footer prints.
  void UpdateControls();

  std::unique_ptr<TDocumentTemplateItem> FItem; // the edited copy, holding the image

  QCheckBox* CBPrintFooter;
  QCheckBox* CBPrintGraphics;
  QPushButton* BGraphics;
  QPlainTextEdit* EFooter;
  QPushButton* BDefault;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BDefaultClick();
  void BGraphicsClick();
};

class TIssSignWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TIssSignWnd(QWidget* owner = nullptr);
  ~TIssSignWnd() override;

  virtual void LoadData(const TDocumentTemplateItem& item);
  virtual void SaveData(TDocumentTemplateItem& item) const;
  void UpdateControls();

  std::unique_ptr<TDocumentTemplateItem> FItem;

  QCheckBox* CBPrintSignature;
  QCheckBox* CBPrintFacsimile;
  QPushButton* BFacsimile;
  QLabel* LNote;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BFacsimileClick();
};

class TRecSignWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TRecSignWnd(QWidget* owner = nullptr);

  virtual void LoadData(const TDocumentTemplateItem& item);
  virtual void SaveData(TDocumentTemplateItem& item) const;

  QCheckBox* CBPrintSignature;
  QLabel* LNote;
  QPushButton* BOK;
  QPushButton* BCancel;
};

class TMarginsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TMarginsWnd(QWidget* owner = nullptr);

  virtual void LoadData(const TDocumentSpacing& spacing);
  virtual void SaveData(TDocumentSpacing& spacing) const;

  QGroupBox* GBMargins;
  QLabel* LTopMargin;
  QSpinBox* UDTopMargin;
  QLabel* LBottomMargin;
  QSpinBox* UDBottomMargin;
  QLabel* LLeftMargin;
  QSpinBox* UDLeftMargin;
  QLabel* LRightMargin;
  QSpinBox* UDRightMargin;
  QGroupBox* GBSpacing;
  QLabel* LVerticalSpacing;
  QSpinBox* UDVerticalSpacing;
  QLabel* LInterline;
  QSpinBox* UDInterline;
  QPushButton* BDefault;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BDefaultClick();
};

// The program's margins window, made on first use.
TMarginsWnd& MarginsWnd();
