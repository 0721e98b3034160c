// The advert page of the maker's sales-and-warehouse program, and the bare order window.
#include "app/main/vh_teaser_wnd.h"

#include "core/base/application.h"
#include "core/base/random_text.h"
#include "core/base/text_lookup.h"
#include "ui/kit/form_builder.h"

#include <QCheckBox>
#include <QTextBrowser>
#include <QVBoxLayout>

using namespace tvx::kit;

// Keeps one instance each of two windows, built at the first call of its accessor and dropped by
// its Free function. Showing the advert loads its page from the hints folder, under the file name
// looked up in the translation; a link clicked there passes through DoProcessClickedURL, which
// rewrites the address in place. The order window only sets up an empty browser that follows no
// links.
static constexpr int kTeaserWidth = 1032;
static constexpr int kTeaserHeight = 703;
static constexpr int kTeaserBrowserHeight = 648;
static constexpr int kTeaserRandomLength = 12;

namespace {
TVhTeaserWnd* GVhTeaserWnd = nullptr;
TOrderWnd* GOrderWnd = nullptr;
} // namespace

std::string WithTeaserQuery(const std::string& url) {
  const std::string query = "zka=1&aici=" + RandomText(kTeaserRandomLength, /*lettersAndDigitsOnly=*/true);
  // An address ending in "m?a=1" has a query already and goes on with "&"; one without a "?"
  // starts its query here.
  return url + (url.find('?') != std::string::npos ? "&" : "?") + query;
}

TVhTeaserWnd::TVhTeaserWnd(QWidget* owner) : THTMLTipWnd(owner) {
  // The caption is set when the window is shown; the design has none.
  setObjectName(QStringLiteral("VhTeaserWnd"));
  // A child hidden explicitly stays hidden when its window is shown later, so once in the
  // constructor is enough.
  CBDontShow->hide();
  Browser->setMinimumHeight(kTeaserBrowserHeight);
  setMinimumSize(kTeaserWidth, kTeaserHeight);
  SetClientSize(kTeaserWidth, kTeaserHeight);
}

void TVhTeaserWnd::FormShow() {
  THTMLTipWnd::FormShow();
  // The name is looked up as the window is shown, not as it is built, so the page follows the
  // language active then.
  SetURL("file://" + MyApp().HintsDirectory() + GTL_LngStr("VHTEASERWND", "FileName"));
  Browser->setFocus();
}

void TVhTeaserWnd::DoProcessClickedURL(std::string& url) { url = WithTeaserQuery(url); }

TOrderWnd::TOrderWnd(QWidget* owner) : TBaseForm(owner) {
  setObjectName(QStringLiteral("OrderWnd")); // no caption
  SetBorderStyle(TBorderStyle::bsSizeable);
  WebBrowser = MakeControl<QTextBrowser>(this, "WebBrowser");
  // The browser then neither loads a clicked link itself nor hands it to the system.
  WebBrowser->setOpenLinks(false);
  WebBrowser->setContextMenuPolicy(Qt::NoContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(WebBrowser);
  SetClientSize(661, 526);
}

TVhTeaserWnd& VhTeaserWnd() {
  if (!GVhTeaserWnd) GVhTeaserWnd = new TVhTeaserWnd();
  return *GVhTeaserWnd;
}

// Clearing the pointer lets the next VhTeaserWnd() build a new window; references taken before are
// dead after this call. Without a window it does nothing.
void FreeVhTeaserWnd() {
  delete GVhTeaserWnd;
  GVhTeaserWnd = nullptr;
}

TOrderWnd& OrderWnd() {
  if (!GOrderWnd) GOrderWnd = new TOrderWnd();
  return *GOrderWnd;
}

void FreeOrderWnd() {
  delete GOrderWnd;
  GOrderWnd = nullptr;
}
