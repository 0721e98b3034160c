// The layout designer: the blocks of a layout template as boxes on a page picture (TDesignerWnd,
// TDocItemFrm), and the window of a block's text (TDocItemTextWnd).
#pragma once

#include "ui/kit/base_form.h"
#include "ui/print/designer/designer_matrix.h"

#include <QFrame>
#include <QPoint>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QToolButton;

class TDocumentTemplate;
class TDocumentTemplateItem;

// Shows a sample document of the kind printed with the template being edited.
using TOnDesignerExample = std::function<void()>;

enum TDocItemFrameCursorMode { dfcmFree, dfcmLocked };

// One block's box on the page picture.
class TDocItemFrm : public QFrame {
  Q_OBJECT

public:
  explicit TDocItemFrm(QWidget* owner = nullptr);

  using TNotifyDocItemDropped = std::function<void(int x, int y, TDocItemFrm* sender)>;
  using TDocItemSizeChangeRequest = std::function<void(TDocItemSizeChange change, TDocItemFrm* sender)>;

  virtual void LoadData(TDocumentTemplateItem* item);
  // The caption of the item's type from the GUI language.
  void RenewCaption();

  void SetBoundLeft(bool bound);
  void SetBoundRight(bool bound);
  bool BoundLeft() const { return FBoundLeft; }
  bool BoundRight() const { return FBoundRight; }
  void SetBgColor(TColor color);
  void SetTextColor(TColor color);
  TColor BgColor() const { return FBgColor; }
  TColor TextColor() const { return FTextColor; }
  bool Active() const { return FActive; }
  TDocumentTemplateItem* Item() const { return FItem; }

  TDragLimits FMoveLimits; // in the page area's coordinates
  TDocItemFrameCursorMode FCursorMode = dfcmFree;
  QPoint FCatchPoint;
  std::function<void()> FOnMoveStart;
  TNotifyDocItemDropped FOnMoveEnd;
  TDocItemSizeChangeRequest FOnSizeChangeRequest;
  std::string FDefaultText;

  QLabel* BcgImg;
  QLabel* LCaption;
  QToolButton* SBExpandLeft;
  QToolButton* SBExpandRight;
  QToolButton* SBShrinkLeft;
  QToolButton* SBShrinkRight;
  QToolButton* SBLeftJustify;
  QToolButton* SBCenter;
  QToolButton* SBRightJustify;
  QToolButton* SBSettings;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  // Draws the background picture and the caption in the box's colours.
  void SetColors();
  void ArrangeButtons();
  void UpdateSizeButtons();
  void AlignmentClick();
  void SizeChangeClick(TDocItemSizeChange change);
  void SettingsClick();

  TColor FBgColor;
  TColor FTextColor;
  bool FActive = true;
  bool FBoundLeft = false;
  bool FBoundRight = false;
  TDocumentTemplateItem* FItem = nullptr;
};

class TDesignerWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TDesignerWnd(QWidget* owner = nullptr);
  ~TDesignerWnd() override;

  // Builds the boxes of FDocumentTemplate's items.
  virtual void LoadData();
  // Lays the boxes out from the matrix and sets their drag limits.
  virtual void InvoiceMatrixToBoxes();
  virtual void ClearEmptyLines();
  virtual bool FindItemPosition(TDocItemType type, int& x, int& y) const;
  virtual TDocItemFrm* FindFrame(TDocItemType type) const;
  virtual void DocItemSizeChangeRequest(TDocItemSizeChange change, TDocItemFrm* sender);
  // A box was dropped with its top-left corner at (x, y) of the page area.
  void DocItemDropped(int x, int y, TDocItemFrm* sender);

  // The page picture's top-left corner in the page area.
  QPoint PageOrigin() const;
  const std::vector<TDocItemFrm*>& Items() const { return FItems; }

  TDocumentTemplate* FDocumentTemplate = nullptr; // not owned
  TOnDesignerExample FOnDesignerExample;
  std::string FDefaultForeText;
  std::string FDefaultAfterText;
  std::string FAdditionalCaption;

  QLabel* LHead;
  QPushButton* BExample;
  QPushButton* BSave;
  QPushButton* BCancel;
  QPushButton* BDefault;
  QPushButton* BColors;
  QPushButton* BMargins;
  QPushButton* BPageBcg;
  QScrollArea* ScrollBox;
  QLabel* IPage;

  void OnShellLoaded() override;

protected:
  void FormShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void SetCaption();
  // Centres the page picture in the scroll box's client.
  void ScrollBoxResize();
  void BDefaultClick();
  void BColorsClick();
  void BMarginsClick();

  QWidget* FPageArea; // the scroll box's contents: the page picture and the boxes
  std::vector<TDocItemFrm*> FItems;
};

// The text of a fore- or after-text block.
class TDocItemTextWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TDocItemTextWnd(QWidget* owner = nullptr);

  virtual void LoadData(const TDocumentTemplateItem& item);
  // The memo's text without the blanks around it.
  virtual void SaveData(TDocumentTemplateItem& item) const;

  std::string FDefaultText;
  QPlainTextEdit* MText;
  QPushButton* BSave;
  QPushButton* BCancel;
  QPushButton* BDefault;
};

// The program's designer, made on first use.
TDesignerWnd& DesignerWnd();
