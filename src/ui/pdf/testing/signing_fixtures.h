// Tests: certificate files made with the openssl tool, PDF files made by the renderer.
#pragma once

#include <cstdint>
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

// Certificate files made to ask for other key derivation rounds: a copy of a file whose MAC asks
// for `rounds` (the MAC no longer matches, which a reader must not need to find out), a copy whose
// encrypted keys ask for them (with a MAC made anew, so the file is sound but for its cost), and
// a 77-byte file of nothing but a MAC asking for them.
std::string WithMacRounds(const std::string& p12, int64_t rounds);
std::string WithKeyRounds(const std::string& p12, int64_t rounds, const std::string& password);
std::string EmptyFileWithMacRounds(int64_t rounds);

// Writes a PDF file of that many pages with the renderer; false when it could not.
bool WriteSamplePDF(const std::string& path, int pages);

// Runs a shell command; its standard output and error.
std::string RunCommand(const std::string& command);
std::string Quoted(const std::string& path);

} // namespace tvx::pdf::testing
