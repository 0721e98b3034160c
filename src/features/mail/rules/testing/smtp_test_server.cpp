// Tests: the loopback mail server, the certificates and the parser.
#include "features/mail/rules/testing/smtp_test_server.h"

#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tvx::mail::testing {

namespace {

// The server binds port 0, so the system picks a free one, and prints it only once it listens:
// whoever has read the port can connect. The events file is line-buffered, so tests can read it
// while the server runs. A message's file is closed before its "DATA" event is written, so that
// event means the file is complete. In "starttls" mode the server demands TLS before a login. The
// raw literal leaves "\n" for Python to interpret.
constexpr const char* kServerScript = R"PY(#!/usr/bin/python3
# A mail server on loopback for the sender's tests (aiosmtpd): prints its port, writes every
# message it takes to <folder>/message-<n>.eml and what it saw to <folder>/events.txt.
import argparse
import asyncio
import os
import signal
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--folder", required=True)
    p.add_argument("--tls", choices=["none", "starttls", "implicit"], default="none")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--mechanisms", default="LOGIN,PLAIN")
    p.add_argument("--login", default="jan")
    p.add_argument("--password", default="tajne")
    p.add_argument("--silent", action="store_true", help="accept connections and never greet")
    p.add_argument("--refuse-mail", default="", help="the reply to every MAIL, in place of 250")
    p.add_argument("--refuse-rcpt", default="", help="the reply to every RCPT, in place of 250")
    a = p.parse_args()

    events = open(os.path.join(a.folder, "events.txt"), "a", buffering=1)
    count = [0]

    class Handler:
        async def handle_EHLO(self, server, session, envelope, hostname, responses):
            session.host_name = hostname
            events.write("EHLO\n")
            return responses

        async def handle_MAIL(self, server, session, envelope, address, options):
            tls = server.transport.get_extra_info("ssl_object") is not None
            events.write("MAIL %s auth=%s tls=%s\n" % (address, bool(session.authenticated), tls))
            if a.refuse_mail:
                return a.refuse_mail
            envelope.mail_from = address
            return "250 OK"

        async def handle_RCPT(self, server, session, envelope, address, options):
            events.write("RCPT %s\n" % address)
            if a.refuse_rcpt:
                return a.refuse_rcpt
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            count[0] += 1
            with open(os.path.join(a.folder, "message-%d.eml" % count[0]), "wb") as f:
                f.write(envelope.original_content or envelope.content)
            events.write("DATA %d\n" % count[0])
            return "250 Message accepted"

    def authenticator(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login == a.login.encode() and data.password == a.password.encode()
        events.write("AUTH %s %s\n" % (mechanism, "ok" if ok else "refused"))
        return AuthResult(success=ok, handled=False)

    context = None
    if a.tls != "none":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.cert, a.key)
    offered = set(a.mechanisms.split(",")) if a.mechanisms else set()
    excluded = [m for m in ("LOGIN", "PLAIN") if m not in offered]

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)

    if a.silent:
        async def never_greet(reader, writer):
            events.write("CONNECT\n")
            await asyncio.sleep(3600)
        server = loop.run_until_complete(asyncio.start_server(never_greet, "127.0.0.1", 0))
    else:
        def factory():
            return SMTP(Handler(), hostname="localhost", authenticator=authenticator,
                        auth_exclude_mechanism=excluded,
                        tls_context=context if a.tls == "starttls" else None,
                        require_starttls=a.tls == "starttls",
                        auth_require_tls=a.tls == "starttls", loop=loop)
        server = loop.run_until_complete(
            loop.create_server(factory, "127.0.0.1", 0, ssl=context if a.tls == "implicit" else None))
    port = server.sockets[0].getsockname()[1]
    sys.stdout.write("%d\n" % port)
    sys.stdout.flush()
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.run_forever()


if __name__ == "__main__":
    main()
)PY";

// The default policy makes Python decode encoded words and file name parameters, so the output
// shows what a recipient would read. The HTML loses its line breaks to stay on one line, as the
// tests search line by line. Containers are skipped, since only their parts have content of their
// own.
constexpr const char* kReaderScript = R"PY(#!/usr/bin/python3
# Reads a message file with Python's e-mail parser and prints what the sender's tests check:
# one "name: value" line per header (decoded), then per attachment its file name and the
# SHA-256 of its bytes (saved into the folder of the second argument when given), and the HTML
# part's text.
import email
import email.policy
import hashlib
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_binary_file(f, policy=email.policy.default)
for name, value in message.items():
    print("header %s: %s" % (name, str(value)))
for part in message.walk():
    if part.is_multipart():
        continue
    if part.get_content_disposition() == "attachment":
        data = part.get_payload(decode=True)
        if len(sys.argv) > 2:
            with open(sys.argv[2] + "/" + part.get_filename(), "wb") as out:
                out.write(data)
        print("attachment %s %s %s" % (part.get_filename(), part.get_content_type(), hashlib.sha256(data).hexdigest()))
    elif part.get_content_type() == "text/html":
        print("html %s %s" % (part.get_content_charset(), part.get_content().replace("\r", "").replace("\n", "")))
print("defects %d" % len(message.defects))
)PY";

struct TRunFolder {
  tvx::testing::TTempFolder Scratch{"tvx-mail"};
  // Scratch must stay declared above Path: members are initialised in that order, and Path is read
  // from it.
  std::string Path = Scratch.Path();
  TRunFolder() {
    // Both scripts are in place before RunFolder first returns. They need no execute permission,
    // as they are passed to python3 as arguments.
    WriteWholeFile(Path + "/smtp_server.py", kServerScript, 0600);
    WriteWholeFile(Path + "/read_message.py", kReaderScript, 0600);
  }
};

// The certificate is self-signed, so a client can be given the same file as the authority it
// trusts. "-nodes" leaves the key without a passphrase, which the server could not enter. The name
// goes into the command unquoted and must hold no characters special to the shell, while the
// alternative names are quoted.
TTestCertificate MakeCertificate(const std::string& name, const std::string& names) {
  TTestCertificate c{RunFolder() + "/" + name + ".crt", RunFolder() + "/" + name + ".key"};
  const std::string out =
      RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout " + Quoted(c.Key) + " -out " +
                 Quoted(c.Cert) + " -subj /CN=" + name + " -addext " + Quoted("subjectAltName=" + names) + " 2>&1");
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one. What openssl wrote is shown with the failure.
  EXPECT_TRUE(std::filesystem::exists(c.Cert)) << out;
  return c;
}

} // namespace

const std::string& RunFolder() {
  // Created at the first call and kept until the process ends, so the folder is shared by all
  // tests of one run and the returned reference stays valid.
  static TRunFolder folder;
  return folder.Path;
}

// What the command wrote on standard output and standard error.
std::string RunCommand(const std::string& command) { return RunTool(command + " 2>&1"); }

// Between single quotes the shell takes everything literally except the quote itself, so that one
// closes the text, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

const TTestCertificate& LocalhostCertificate() {
  // Made once per process, as generating a key takes time. Both the name and the loopback address
  // are listed, so a client may connect by either.
  static const TTestCertificate c = MakeCertificate("localhost", "DNS:localhost,IP:127.0.0.1");
  return c;
}

const TTestCertificate& OtherHostCertificate() {
  // The name differs from the loopback server's, so a client that compares host names has to
  // refuse it.
  static const TTestCertificate c = MakeCertificate("mail.example.invalid", "DNS:mail.example.invalid");
  return c;
}

TSmtpTestServer::TSmtpTestServer(const TServerOptions& options) {
  static int servers = 0;
  // Each server gets its own folder, "server-1", "server-2" and so on: the script appends to
  // events.txt and counts messages from 1, so servers sharing a folder would mix their records.
  FFolder = RunFolder() + "/server-" + std::to_string(++servers);
  std::filesystem::create_directories(FFolder);
  std::vector<std::string> args{"/usr/bin/python3",
                                RunFolder() + "/smtp_server.py",
                                "--folder",
                                FFolder,
                                "--tls",
                                options.Tls,
                                "--mechanisms",
                                options.Mechanisms,
                                "--login",
                                options.Login,
                                "--password",
                                options.Password};
  // The script loads the certificate and the key only when TLS is on; in "none" mode they need not
  // be set.
  if (options.Tls != "none") {
    args.insert(args.end(), {"--cert", options.Certificate.Cert, "--key", options.Certificate.Key});
  }
  if (options.Silent) args.push_back("--silent");
  // An empty reply is not passed on; the script's default then accepts the command with 250.
  if (!options.RefuseMail.empty()) args.insert(args.end(), {"--refuse-mail", options.RefuseMail});
  if (!options.RefuseRcpt.empty()) args.insert(args.end(), {"--refuse-rcpt", options.RefuseRcpt});
  FProcess.emplace(std::move(args));
  EXPECT_GT(Port(), 0) << "the mail server did not start: " << FProcess->FirstLine();
}

std::string TSmtpTestServer::Events() const {
  // A file that cannot be read gives an empty text, so a test can look for an event without
  // checking for the file first.
  return TryReadWholeFile(FFolder + "/events.txt").value_or(std::string());
}

std::string TSmtpTestServer::MessageFile(int n) const { return FFolder + "/message-" + std::to_string(n) + ".eml"; }

// The numbers start at 1. An empty text means that no such message was taken, which lets a test
// check that nothing was sent.
std::string TSmtpTestServer::Message(int n) const { return TryReadWholeFile(MessageFile(n)).value_or(std::string()); }

std::string ParsedMessage(const std::string& file, const std::string& saveFolder) {
  // RunCommand joins the error output to the result, so if the script fails, its traceback appears
  // in the text that a failing test prints. With a folder given, the script also saves each
  // attachment there under its own name.
  return RunCommand("/usr/bin/python3 " + Quoted(RunFolder() + "/read_message.py") + " " + Quoted(file) +
                    (saveFolder.empty() ? std::string() : " " + Quoted(saveFolder)));
}

std::string Sha256Of(const std::string& file) {
  const std::string out = RunCommand("sha256sum " + Quoted(file));
  // sha256sum prints the hash, blanks and the file's name; the part before the first blank is
  // kept. If the tool fails, its error text is cut the same way and equals no hash.
  return out.substr(0, out.find(' '));
}

} // namespace tvx::mail::testing
