// The markup of a long invoice for the benchmarks of the renderer and the preview.
#include "invoice_markup.h"

#include <cstdio>

namespace {

std::string Number(int i, const char* format) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, i);
  return buf;
}

} // namespace

std::string InvoiceMarkup(int lines) {
  std::string m = "<document><head><title>Faktura VAT 1/2024</title>\r\n</head><page autodimensions=\"on\" "
                  "adjustpadding=\"on\" width=\"210mm\" height=\"297mm\" padding-left=\"15mm\" "
                  "padding-top=\"15mm\" padding-right=\"15mm\" padding-bottom=\"20mm\" interln=\"100%\" "
                  "fontface=\"Arial\" fontsize=\"10\" fontcolor=\"#000000\" fontbold=\"off\" "
                  "fontitalic=\"off\" fontunderline=\"off\"/><body>\r\n"
                  "<textfield position=\"absolute\" left=\"0mm\" top=\"-10mm\" textalign=\"center\" "
                  "filltype=\"pagenum\" />\r\n"
                  "<table transparent=\"on\"><columns><col width=\"50%\" /><col width=\"50%\" /></columns>"
                  "<trow><tcell padding-right=\"0.5cm\"><p fontsize=\"14pt\" fontbold=\"on\">Faktura VAT "
                  "1/2024</p>ORYGINAŁ</tcell><tcell textalign=\"right\">Miejsce wystawienia: Łódź\r\n"
                  "Data: 2024-01-31</tcell></trow><trow><tcell padding-right=\"0.5cm\">"
                  "<p fontbold=\"on\">Sprzedawca</p>Firma Żółw Sp. z o.o.\r\nul. Kwiatowa 1\r\n00-001 "
                  "Warszawa</tcell><tcell padding-left=\"0.5cm\"><p fontbold=\"on\">Nabywca</p>Jan "
                  "Kowalski\r\nul. Polna 2</tcell></trow></table>\r\n"
                  "<table border-top=\"0.1mm\" border-right=\"0.1mm\" cellborder-left=\"0.1mm\" "
                  "cellborder-bottom=\"0.1mm\" bordercolor=\"#000000\" cellbordercolor=\"#000000\" "
                  "cellpadding=\"0.15ln\" margin-top=\"1ln\" margin-bottom=\"1.0ln\" fontsize=\"8pt\">\r\n"
                  "<columns>\r\n<col width=\"4%\" textalign=\"center\" />\r\n<col width=\"40%\" "
                  "textalign=\"left\" />\r\n<col width=\"8%\" textalign=\"right\" />\r\n<col width=\"6%\" "
                  "textalign=\"center\" />\r\n<col width=\"12%\" textalign=\"right\" />\r\n<col "
                  "width=\"6%\" textalign=\"right\" />\r\n<col width=\"12%\" textalign=\"right\" />\r\n"
                  "<col width=\"12%\" textalign=\"right\" />\r\n</columns>\r\n"
                  "<trow transparent=\"off\" bcgcolor=\"#e0e0e0\" fontbold=\"on\"><tcell>Lp.</tcell>"
                  "<tcell>Nazwa towaru\r\nlub usługi</tcell><tcell>Ilość</tcell><tcell>J.m.</tcell>"
                  "<tcell>Cena netto</tcell><tcell>VAT</tcell><tcell>Wartość netto</tcell>"
                  "<tcell>Wartość brutto</tcell></trow>\r\n";
  for (int i = 1; i <= lines; ++i) {
    m += "<trow>\r\n<tcell>" + std::to_string(i) + "</tcell>\r\n<tcell>Towar numer " + std::to_string(i) +
         " — opis pozycji faktury</tcell>\r\n<tcell>" + std::to_string(i % 17 + 1) +
         "</tcell>\r\n<tcell>szt.</tcell>\r\n<tcell>" + Number(i % 997, "%d.99") +
         "</tcell>\r\n<tcell>23%</tcell>\r\n<tcell>" + Number(i * 13 % 99991, "%d.50") + "</tcell>\r\n<tcell>" +
         Number(i * 16 % 99991, "%d.20") + "</tcell>\r\n</trow>\r\n";
  }
  m += "</table>\r\n<p>Do zapłaty: 123 456.78 PLN</p>\r\n"
       "<div transparent=\"on\" position=\"absolute\" left=\"15mm\" top=\"277mm\" "
       "width=\"180mm\"><text fontsize=\"7pt\" textalign=\"center\">Wydrukowano programem "
       "Tarvenix</text></div>\r\n</body></document>";
  return m;
}
