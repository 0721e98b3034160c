// Tests: certificate files made with the openssl tool, PDF files made by the renderer.
#pragma once

#include <string>

namespace tvx::pdf::testing {

// Certificate files in a folder of the run, made once: a current PKCS#12 file, one with the
// old RC2-40 encryption and one holding the certificate alone; their password is kPassword.
inline constexpr const char* kPassword = "tajne hasło";
struct TCertificates {
  std::string Current;
  std::string Legacy;
  std::string WithoutKey;
};
const TCertificates& Certificates();

// Writes a PDF file of that many pages with the renderer; false when it could not.
bool WriteSamplePDF(const std::string& path, int pages);

// Runs a shell command; its standard output and error.
std::string RunCommand(const std::string& command);
std::string Quoted(const std::string& path);

} // namespace tvx::pdf::testing
