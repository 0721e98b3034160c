// Tests: a mail server on loopback (aiosmtpd under /usr/bin/python3) that keeps what it took,
// self-signed certificates made with the openssl tool, and Python's reading of a message.
#pragma once

#include "core/basics/testing/helper_process.h"

#include <optional>
#include <string>

namespace tvx::mail::testing {

// A folder of this test run, made once and removed at its end.
const std::string& RunFolder();
// Runs a shell command; its standard output and error.
std::string RunCommand(const std::string& command);
std::string Quoted(const std::string& text);

// A self-signed certificate and its key (PEM files) for one host name.
struct TTestCertificate {
  std::string Cert;
  std::string Key;
};
// For "localhost" and 127.0.0.1, and one for another host.
const TTestCertificate& LocalhostCertificate();
const TTestCertificate& OtherHostCertificate();

struct TServerOptions {
  std::string Tls = "none"; // "none", "starttls", "implicit"
  TTestCertificate Certificate;
  std::string Mechanisms = "LOGIN,PLAIN"; // the AUTH mechanisms offered
  bool Silent = false;                    // accepts connections and never greets
  std::string Login = "jan";
  std::string Password = "tajne";
  std::string RefuseMail; // the reply to every MAIL in place of "250 OK" ("530 ..."); empty: none
  std::string RefuseRcpt; // the reply to every RCPT in place of "250 OK"; empty: none
};

class TSmtpTestServer {
public:
  explicit TSmtpTestServer(const TServerOptions& options);

  int Port() const { return FProcess ? FProcess->Port() : 0; }
  // What the server saw, one line each: "EHLO", "AUTH LOGIN ok", "MAIL <a> auth=True tls=True", ...
  std::string Events() const;
  // The n-th message it took (from 1); empty when there is none.
  std::string Message(int n) const;
  std::string MessageFile(int n) const;

private:
  std::string FFolder;
  std::optional<tvx::testing::THelperProcess> FProcess;
};

// Python's e-mail parser on a message file: "header Name: value" lines (decoded), "attachment
// <file name> <type> <sha256>", "html <charset> <text>", "defects <n>"; the attachments are saved
// into the folder when one is given.
std::string ParsedMessage(const std::string& file, const std::string& saveFolder = {});
// The SHA-256 of a file's bytes in hexadecimal, as the parser prints it.
std::string Sha256Of(const std::string& file);

} // namespace tvx::mail::testing
