// The advert page of the maker's sales-and-warehouse program, and the bare order window.
#pragma once

#include "ui/kit/html_tip_wnd.h"

#include <string>

class QTextBrowser;

// The advert: the hints folder's page named by "FileName" of the window's section; every link
// clicked on it carries the query "zka=1&aici=" and a random part made anew for the click.
class TVhTeaserWnd : public THTMLTipWnd {
  Q_OBJECT

public:
  explicit TVhTeaserWnd(QWidget* owner = nullptr);
  void DoProcessClickedURL(std::string& url) override;

protected:
  void FormShow() override;
};

// The link with the advert's query appended ("?" or "&" before it) and 12 letters and digits.
std::string WithTeaserQuery(const std::string& url);

// A window holding a page view; nothing opens it yet.
class TOrderWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TOrderWnd(QWidget* owner = nullptr);

  QTextBrowser* WebBrowser;
};

TVhTeaserWnd& VhTeaserWnd();
void FreeVhTeaserWnd();
TOrderWnd& OrderWnd();
void FreeOrderWnd();
