// The preview of a message's body as HTML, shown from memory: nothing is fetched, and a clicked
// web or mail link goes to the desktop's program while the page stays in the window.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/html_tip_wnd.h"

#include <string>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class QUrl;

// The page view of the preview: the page's resources (pictures, style sheets) are never loaded,
// neither from the network nor from the disk.
class TPreviewBrowser : public TTipBrowser {
  Q_OBJECT

public:
  explicit TPreviewBrowser(QWidget* parent = nullptr);
  QVariant loadResource(int type, const QUrl& name) override;
};

class TPreviewEmailWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TPreviewEmailWnd(QWidget* owner = nullptr);

  // A clicked link: "http", "https" and "mailto" go to the desktop's program, an anchor of the
  // page scrolls to it, any other does nothing (a "file:" link would open a local file or start
  // a program).
  void LinkClicked(const QUrl& url);

  // The document to show, set by the caller before showing.
  std::string FHtml;

  QFrame* TopPanel;
  QLabel* LWarning;
  QToolButton* SpeedButton1;
  TPreviewBrowser* Browser;
  QFrame* BottomPanel;
  QPushButton* BClose;

protected:
  void FormShow() override;
};

// The program's instance, made on first use.
TPreviewEmailWnd& PreviewEmailWnd();
