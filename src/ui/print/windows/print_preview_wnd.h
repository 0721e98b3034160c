// TPrintPreviewWnd: the modal window in which a paginated document is looked at page by page
// before it is printed; the page is drawn straight from the laid-out document at the scale shown.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QByteArray>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QWidget;

class TPrintPreviewWnd;

// Rewrites the markup for the paper newly chosen on the printer.
using TPreviewPageSizeChange = std::function<void(TPrintPreviewWnd& sender, std::vector<std::string>& script)>;

class TPrintPreviewWnd : public TBaseForm, public IPrintPreview {
  Q_OBJECT

public:
  explicit TPrintPreviewWnd(QWidget* owner = nullptr);
  ~TPrintPreviewWnd() override;

  // What the pipeline hands over before showing the window.
  void SetPrecisePreview(bool precise) override { FPrecisePreview = precise; }
  void SetPage(int width, int height) override;
  QPainter* GetPageCanvas() override;
  void SetRenderParams(tvx::DOCRENDER* params) override { FRenderParams = params; }
  void SetRendObj(unsigned renderer) override { FRendObj = renderer; }
  void SetTitle(const std::string& title) override;
  void SetScript(const std::vector<std::string>& script) override { FScript = script; }
  // 1 after Drukuj, 2 after Zamknij, Esc or the title bar.
  int ShowModal() override;

  // Moves the page up by the wheel's delta (one notch of 120 scrolls 120 pixels).
  virtual void WheelScroll(int delta);
  // The page image's size at the current scale.
  virtual int GetPreviewWidth() const;
  virtual int GetPreviewHeight() const;
  virtual double GetMaxScale() const;
  virtual double GetMinScale() const;
  // Applies the scale box's text (Enter or a choice from its list).
  virtual void DoSelectScale();
  // Zooming needs transformed drawing, which every painter here offers.
  virtual bool CanScale() const { return true; }

  void SBOneToOneClick();

  int PageWidth() const { return FPageWidth; }
  int PageHeight() const { return FPageHeight; }
  const std::string& Title() const { return FTitle; }
  double Scale() const { return FScale; }
  unsigned CurrentPage() const { return FCurrentPage; }
  unsigned PageCount() const;
  bool PrecisePreview() const { return FPrecisePreview; }
  bool AllowPrintRange() const { return FAllowPrintRange; }
  void SetAllowPrintRange(bool allow) { FAllowPrintRange = allow; }
  bool AllowPaperSizeChange() const { return FAllowPaperSizeChange; }
  void SetAllowPaperSizeChange(bool allow) { FAllowPaperSizeChange = allow; }
  void SetOnPageSizeChange(TPreviewPageSizeChange handler) { FOnPageSizeChange = std::move(handler); }
  const std::vector<std::string>& Script() const { return FScript; }
  // The chosen range, 1-based; both 0 for every page.
  unsigned PageFrom() const { return FPageFrom; }
  unsigned PageTo() const { return FPageTo; }

  QWidget* Panel1;
  QPushButton* BPrint;
  QPushButton* BPrinter;
  QPushButton* BRange;
  QToolButton* BFirst;
  QToolButton* BPrevious;
  QLabel* LPageNumber;
  QToolButton* BNext;
  QToolButton* BLast;
  QComboBox* CBScale;
  QToolButton* SBZoomOut;
  QToolButton* SBZoomIn;
  QToolButton* SBFit;
  QPushButton* BClose;
  QScrollArea* ScrollBox;
  QWidget* Image;
  QWidget* UpPanel;
  QWidget* DownPanel;
  QToolButton* SBUp;
  QToolButton* SBDown;

protected:
  void FormShow() override;
  void OnShellLoaded() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  friend class TPreviewPage;
  void PaintPage(QPainter& painter);
  void RefreshView();
  void UpdateInterface();
  void PositionImage();
  void PositionNaviButtons();
  void GoToPage(unsigned page, bool always);
  void SetScale(double scale);
  void ApplyScaleText(bool fromList);
  void ZoomIn();
  void ZoomOut();
  void Fit();
  void BPrinterClick();
  bool ChangePaper();
  void BRangeClick();

  bool FFirstActivate = true;
  unsigned FCurrentPage = 0;
  std::string FTitle;
  unsigned FRendObj = 0;
  int FPageWidth = 0;
  int FPageHeight = 0;
  double FScale = 1.0;
  bool FScaleSelected = false;
  tvx::DOCRENDER* FRenderParams = nullptr;
  bool FAllowPaperSizeChange = false;
  TPreviewPageSizeChange FOnPageSizeChange;
  std::vector<std::string> FScript;
  QByteArray FMarkup; // the markup of a re-pagination, while the renderer reads it
  bool FPrecisePreview = true;
  bool FAllowPrintRange = false;
  unsigned FPageFrom = 0;
  unsigned FPageTo = 0;
  QPainter* FPageCanvas = nullptr; // the painter of the page while it is drawn
  QPainter* FIdleCanvas = nullptr; // what GetPageCanvas gives between draws
};

// The one instance, made on first use (a QApplication must exist) and installed as the
// pipeline's preview window.
TPrintPreviewWnd& PrintPreviewWindow();
// Frees the instance (the printing module does when it is withdrawn).
void FreePrintPreviewWindow();
