// Tests: certificate files made with the openssl tool, PDF files made by the renderer.
#include "platform/pdf/testing/signing_fixtures.h"

#include "platform/render/doc_renderer.h"
#include "platform/render/testing/run_tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tvx::pdf::testing {

std::string RunCommand(const std::string& command) { return RunTool(command + " 2>&1"); }

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

const TCertificates& Certificates() {
  static const TCertificates made = [] {
    static QTemporaryDir folder;
    const std::string dir = folder.path().toStdString();
    const std::string key = dir + "/key.pem", cert = dir + "/cert.pem";
    const std::string pass = std::string("pass:") + kPassword;
    TCertificates c{dir + "/current.p12", dir + "/legacy.p12", dir + "/nokey.p12"};
    // One after the other: each needs what the one before made.
    std::string log = RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 30 "
                                 "-subj '/CN=Sprzedawca Testowy/O=Firma' -keyout " +
                                 Quoted(key) + " -out " + Quoted(cert));
    const std::string from = " -inkey " + Quoted(key) + " -in " + Quoted(cert) + " -passout " + Quoted(pass);
    log += RunCommand("openssl pkcs12 -export" + from + " -out " + Quoted(c.Current));
    log += RunCommand("openssl pkcs12 -export -legacy" + from + " -out " + Quoted(c.Legacy));
    log += RunCommand("openssl pkcs12 -export -nokeys -in " + Quoted(cert) + " -passout " + Quoted(pass) + " -out " +
                      Quoted(c.WithoutKey));
    for (const std::string* f : {&c.Current, &c.Legacy, &c.WithoutKey})
      if (!QFile::exists(QString::fromStdString(*f))) ADD_FAILURE() << "openssl did not make " << *f << ": " << log;
    return c;
  }();
  return made;
}

bool WriteSamplePDF(const std::string& path, int pages) {
  std::string markup = "<document><head><title>Faktura 1/2024</title></head><body>";
  for (int i = 0; i < pages; ++i)
    markup += (i ? "<pagebreak />" : "") + std::string("<p>Strona ") + std::to_string(i + 1) + "</p>";
  markup += "</body></document>";
  std::string error;
  const bool written = SaveMarkupAsPDF(markup, path, &error);
  if (!written) ADD_FAILURE() << error;
  return written;
}

} // namespace tvx::pdf::testing
