// Tests: the stand-in online backup service.
#include "features/backup/rules/testing/online_backup_service.h"

#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "core/rates/rates_http.h"
#include "features/backup/rules/online_backup_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace tvx::backup::testing {

namespace {

// Plays the online backup service for tests: the Python server below is written to a scratch
// folder, started with a certificate made by openssl and steered through posts to "/control". The
// script keeps accounts, sessions, archives, queued directives and the log in one state under one
// lock; the C++ side holds only the process. A post to the endpoint is logged first, then answered
// as its action and the first matching directive say. A directive's sleeps come after the lock is
// released, so control posts still get through meanwhile. A test builds the service, calls Prepare
// on its client, runs it and reads Posts.
constexpr const char* kServiceScript = R"PY(#!/usr/bin/python3
# A stand-in for the online backup service, on loopback over HTTPS, for the client's, the
# model's and the window's tests. It plays the service's actions 1 to 15 with "PHPSESSID"
# sessions and checksummed answers, and takes its script from posts to "/control":
#   cmd=reset                       forget everything
#   cmd=account login= password=    an account (an empty password: none)
#   cmd=set json={...}              state values: maxfiles, usermessage (text), link, now,
#                                   folders [[id, name, parent], ...], archives [{...}, ...]
#   cmd=script json={...}           one directive for the next post (of "action" when given):
#                                   fail/message, badsum, upper, zip, stall (seconds), garbage,
#                                   lines [...] (the answer's lines as given), trickle (seconds
#                                   between the answer's bytes), length (a Content-Length
#                                   declared, a few bytes sent, then silence), endless (a body
#                                   without a length that never ends); fill and size (a body of
#                                   that text repeated to that many bytes, no check value), with
#                                   zip (the body zipped), rate (bytes a second, sent in tenths)
#                                   and nolength (no Content-Length); status (an HTTP error
#                                   status answered in place of the action's answer)
#   cmd=log                         the posts so far: "#" then "name=value" lines (values quoted)
# Prints its port on the first line of its output.
import argparse
import base64
import hashlib
import io
import json
import secrets
import ssl
import sys
import threading
import time
import urllib.parse
import zipfile
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import escape, quoteattr

ENDPOINT = "/programs/onlinebackup/server.php"
lock = threading.Lock()
state = {}


def reset():
    state.clear()
    state.update({
        "accounts": {},
        "sessions": {},
        "archives": [],
        "folders": [],
        "script": [],
        "log": [],
        "maxfiles": 20,
        "usermessage": "",
        "link": "https://example.invalid/onlinebackup",
        "now": "2024-03-15 10:00:00",
        "counter": 0,
    })


def checked(lines, upper=False, bad=False):
    body = "".join(line + "\r\n" for line in lines).encode("utf-8")
    digest = hashlib.md5(body.strip(bytes(range(33)))).hexdigest()
    if upper:
        digest = digest.upper()
    if bad:
        digest = "0" * 32
    return body + digest.encode() + b"\r\n"


def zipped(body):
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("answer.txt", body)
    return packed.getvalue()


def fail(code, message):
    return ["FAIL", str(code), message]


def login_answer(login):
    sid = secrets.token_hex(8)
    state["sessions"][sid] = login
    account = state["accounts"].setdefault(login, {"password": ""})
    lines = ["obckfld_sessionid=" + sid,
             "obckfld_haspassword=" + ("1" if account["password"] else "0"),
             "obckfld_maxfilecount=%d" % state["maxfiles"],
             "obckfld_informationlink=" + state["link"]]
    if state["usermessage"]:
        lines.append("obckfld_usermessage=" + base64.b64encode(state["usermessage"].encode("utf-8")).decode())
    return lines


def find(name):
    for archive in state["archives"]:
        if archive["name"] == name:
            return archive
    return None


def listing():
    items = []
    for a in state["archives"]:
        items.append("<item name=%s appname=%s appcode=%s size=\"%d\" transfersize=\"%d\" creationtime=%s "
                     "filetype=\"%d\" description=%s locked=\"%d\" folder=\"%d\"/>" % (
                         quoteattr(a["name"]), quoteattr(a["appname"]), quoteattr(a["appcode"]), a["size"],
                         a["transfersize"], quoteattr(a["creationtime"]), a["filetype"],
                         quoteattr(base64.b64encode(a["description"].encode("utf-8")).decode()),
                         1 if a["locked"] else 0, a["folder"]))
    folders = "".join("<subfolder id=\"%d\" name=%s parent=\"%d\"/>" % (f[0], quoteattr(f[1]), f[2])
                      for f in state["folders"])
    return ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
            "<remotefolder>" + "".join(items) + "<structure>" + folders + "</structure></remotefolder>"]


def serve(fields):
    values = {}
    for name, value in fields:
        values[name] = value  # the last of a name counts, as the service's language reads a form
    action = values.get("obckfld_action", "")
    if action == "1":
        login = values.get("obckfld_login", "")
        account = state["accounts"].get(login, {"password": ""})
        given = values.get("obckfld_password", "")
        if account["password"] and not given:
            return fail(3, "Konto jest chronione hasłem.")
        if account["password"] and given != account["password"]:
            return fail(3, "Nieprawidłowe hasło.")
        return login_answer(login)
    if action == "10":
        return ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<remindpassword><message>Nowe hasło wysłano na adres konta.</message></remindpassword>"]
    sid = values.get("PHPSESSID", "")
    if sid not in state["sessions"]:
        return fail(1, "Użytkownik nie jest zalogowany.")
    login = state["sessions"][sid]
    if action == "2":
        del state["sessions"][sid]
        return ["OK"]
    if action == "3":
        return listing()
    if action == "4":
        content = base64.b64decode(values.get("obckfld_archivecontent", ""))
        n = len(content)
        step = 1 if n <= 255 else n // 255
        total = sum(content[0:n:step]) % 255
        if str(total) != values.get("obckfld_controlsum") or str(n) != values.get("obckfld_archivesize"):
            return fail(20, "Błąd sumy kontrolnej archiwum.")
        if len(state["archives"]) >= state["maxfiles"]:
            return fail(21, "Przekroczono limit plików.")
        state["counter"] += 1
        state["archives"].append({
            "name": "archive-%d.dat" % state["counter"], "appname": "Tarvenix",
            "appcode": values.get("obckfld_appcode", ""), "size": n,
            "transfersize": len(values.get("obckfld_archivecontent", "")) + 64,
            "creationtime": state["now"], "filetype": int(values.get("obckfld_filetype", "1") or 1),
            "description": "", "locked": False, "folder": 0, "data": content})
        return ["OK"]
    if action == "5":
        archive = find(values.get("obckfld_filename", ""))
        if archive is None:
            return fail(22, "Nie ma takiego pliku.")
        return ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                "<archive><contents>" + base64.b64encode(archive["data"]).decode() + "</contents></archive>"]
    if action in ("6", "13", "14"):
        names = values.get("obckfld_filename", "").split(";")
        archives = [find(name) for name in names]
        if None in archives:
            return fail(22, "Nie ma takiego pliku.")
        if action == "6":
            if any(a["locked"] for a in archives):
                return fail(23, "Plik jest chroniony przed usunięciem.")
            state["archives"] = [a for a in state["archives"] if a["name"] not in names]
        else:
            for a in archives:
                a["locked"] = action == "13"
        return ["OK"]
    if action in ("7", "8"):
        state["accounts"].setdefault(login, {})["password"] = values.get("obckfld_password", "")
        del state["sessions"][sid]
        return login_answer(login)
    if action == "15":
        archive = find(values.get("obckfld_filename", ""))
        if archive is None:
            return fail(22, "Nie ma takiego pliku.")
        archive["description"] = values.get("obckfld_description", "")
        return ["OK"]
    return fail(13, "Nieznana akcja.")


def control(fields):
    values = dict(fields)
    cmd = values.get("cmd", "")
    if cmd == "reset":
        reset()
    elif cmd == "account":
        state["accounts"][values.get("login", "")] = {"password": values.get("password", "")}
    elif cmd == "set":
        for key, value in json.loads(values["json"]).items():
            if key == "archives":
                state["archives"] = []
                for a in value:
                    archive = {"name": "", "appname": "Tarvenix", "appcode": "", "size": 0, "transfersize": 0,
                               "creationtime": state["now"], "filetype": 1, "description": "",
                               "locked": False, "folder": 0, "data": b""}
                    archive.update(a)
                    if isinstance(archive["data"], str):
                        archive["data"] = base64.b64decode(archive["data"])
                    state["archives"].append(archive)
            else:
                state[key] = value
    elif cmd == "script":
        state["script"].append(json.loads(values["json"]))
    elif cmd == "log":
        out = []
        for post in state["log"]:
            out.append("#")
            out.extend(name + "=" + urllib.parse.quote(value, safe="") for name, value in post)
        return ("\n".join(out) + "\n").encode()
    return b"OK\n"


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, body, status=200):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True

    def misbehave(self, directive, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        if "length" in directive:
            self.send_header("Content-Length", str(directive["length"]))
        elif not directive.get("endless"):
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        if "trickle" in directive:
            for byte in body:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(float(directive["trickle"]))
        elif "length" in directive:
            self.wfile.write(body[:4])
            self.wfile.flush()
            time.sleep(60)
        else:
            block = b"x" * 65536
            while True:
                self.wfile.write(block)

    def send_body(self, directive, body):
        self.send_response(200)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        if not directive.get("nolength"):
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        step = max(1, int(directive.get("rate", 0)) // 10) if directive.get("rate") else len(body)
        for start in range(0, len(body), max(step, 1)):
            self.wfile.write(body[start:start + step])
            self.wfile.flush()
            if directive.get("rate"):
                time.sleep(0.1)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        form = self.rfile.read(length).decode("ascii", "replace")
        fields = urllib.parse.parse_qsl(form, keep_blank_values=True, encoding="utf-8")
        if self.path == "/control":
            with lock:
                self.reply(control(fields))
            return
        if self.path != ENDPOINT:
            self.reply(b"not found", 404)
            return
        with lock:
            state["log"].append(fields)
            action = dict(fields).get("obckfld_action", "")
            directive = None
            for d in state["script"]:
                if "action" not in d or str(d["action"]) == action:
                    directive = d
                    break
            if directive is not None:
                state["script"].remove(directive)
            directive = directive or {}
            if "fail" in directive:
                lines = fail(directive["fail"], directive.get("message", "Błąd usługi."))
            elif "lines" in directive:
                lines = directive["lines"]
            else:
                lines = serve(fields)
        if "stall" in directive:
            time.sleep(float(directive["stall"]))
        if "status" in directive:
            self.reply(b"Forbidden", int(directive["status"]))
            return
        if "fill" in directive:
            fill = directive["fill"]
            size = int(directive["size"])
            body = (fill * (size // len(fill) + 1))[:size].encode("utf-8")
            if directive.get("zip"):
                body = zipped(body)
            try:
                self.send_body(directive, body)
            except (OSError, ssl.SSLError):
                self.close_connection = True
            return
        if directive.get("garbage"):
            self.reply(b"<html><body>502 Bad Gateway</body></html>")
            return
        try:
            if "trickle" in directive or "length" in directive or directive.get("endless"):
                self.misbehave(directive, checked(lines))
                return
        except (OSError, ssl.SSLError):
            self.close_connection = True
            return
        body = checked(lines, upper=directive.get("upper", False), bad=directive.get("badsum", False))
        if directive.get("zip"):
            body = zipped(body)
        self.reply(body)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    a = p.parse_args()
    reset()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.minimum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(a.cert, a.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    sys.stdout.write("%d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
)PY";

// What the command wrote on standard output and standard error.
std::string RunCommand(const std::string& command) { return RunTool(command + " 2>&1"); }

// Holds what the services of one test program share: the script and two key pairs. Making RSA keys
// is slow, so this is done once, through Folder(), and not for each service.
struct TServiceFolder {
  // Must stay declared before Path: members are initialised in the order of their declaration, and
  // Path is read from Scratch. The folder also has to outlive each service started from it, which
  // is why it is a member and not a local of the constructor.
  tvx::testing::TTempFolder Scratch{"tvx-onlinebackup"};
  std::string Path = Scratch.Path();
  TServiceFolder() {
    // Mode 0600 is enough, as the script is passed to python3 as an argument and is not executed
    // by itself.
    WriteWholeFile(Path + "/service.py", kServiceScript, 0600);
    MakeCertificate("trusted");
    // Made the same way as the first but never given to a client as trusted, so a service showing
    // it makes the client's certificate check fail.
    MakeCertificate("untrusted");
  }
  // Makes a self-signed certificate and its key as <name>.crt and <name>.key. Being self-signed,
  // the .crt is its own root, so the same file serves the server as its certificate and the client
  // as its one trusted authority.
  void MakeCertificate(const std::string& name) const {
    const std::string cert = Path + "/" + name + ".crt";
    const std::string out =
        RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -keyout '" + Path + "/" + name + ".key' -out '" +
                   cert + "' -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost");
    // A missing openssl, or one that does not know an option, shows up here with its own output,
    // which RunCommand merges from standard error. The failure is not fatal: it is reported in the
    // test that first needs the folder, and the services started later run into the missing file.
    EXPECT_TRUE(std::filesystem::exists(cert)) << out;
  }
};

// Makes the folder on the first call and hands out the same path afterwards. The static lives
// until the program ends, so the returned reference stays valid for all tests.
const std::string& Folder() {
  static TServiceFolder folder;
  return folder.Path;
}

// Undoes the percent-quoting that the script's log applies to values. It works byte by byte, so
// "%C4%85" becomes the two UTF-8 bytes of one letter. A "+" stays a "+", since the script quotes a
// space as "%20".
std::string Unquoted(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs two characters after the "%": in "%41" the test is 0 + 2 < 3 and holds, while a cut
    // "%4" at the end is copied as it stands.
    if (text[i] == '%' && i + 2 < text.size()) {
      // "3D" read in base 16 is 61, the "=" sign. std::stoi throws when no hex digit follows; the
      // script's quoting writes a "%" only before two of them, a literal one being "%25".
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      // Passes the two digits; the loop's own step passes the "%".
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

} // namespace

// Static, so a test can name the certificate without a running service; the first call then makes
// the whole folder.
std::string TOnlineBackupService::TrustedCertificate() { return Folder() + "/trusted.crt"; }

// Starts a server of its own for each object, so two services share neither state nor port. The
// script binds to port 0, lets the system pick a free one and prints it once the socket listens
// and TLS is set up, so a client may connect as soon as the port is known.
TOnlineBackupService::TOnlineBackupService(bool trusted) {
  const std::string name = trusted ? "trusted" : "untrusted";
  // The interpreter is named by its full path, so a python3 found earlier on PATH is not used.
  // Certificate and key must carry the same name: a key of the other pair would stop the script
  // while it loads them.
  std::vector<std::string> args{"/usr/bin/python3",
                                Folder() + "/service.py",
                                "--cert",
                                Folder() + "/" + name + ".crt",
                                "--key",
                                Folder() + "/" + name + ".key"};
  FProcess.emplace(std::move(args));
  // When the script fails early, its first line of output is the best hint at the reason.
  // ASSERT_GT cannot be used in a constructor, so the object is built even then and the test's
  // later posts fail.
  EXPECT_GT(FProcess->Port(), 0) << "the service did not start: " << FProcess->FirstLine();
}

std::string TOnlineBackupService::BaseAddress() const {
  return "https://127.0.0.1:" + std::to_string(FProcess ? FProcess->Port() : 0);
}

// The path has to equal ENDPOINT in the script, which answers 404 to any other path except
// "/control". Answers from here are lines ending in CR LF plus a last line with the MD5 of the
// body, taken without the bytes 0 to 32 at its two ends.
std::string TOnlineBackupService::Endpoint() const { return BaseAddress() + std::string(kOnlineBackupEndpoint); }

// Sends one command and returns the script's reply, which is plain text without a check value.
// Control posts are not logged, so they do not appear in Posts().
std::string TOnlineBackupService::Control(std::vector<std::pair<std::string, std::string>> fields) {
  tvx::rates::TPostOptions options;
  // The trusted certificate is named here whichever one the service shows, so the commands are
  // meant for a service built with `trusted` true.
  options.trustedCertificate = TrustedCertificate();
  options.stallTimeout = std::chrono::seconds(10);
  return tvx::rates::PostForm(BaseAddress() + "/control", fields, options);
}

// Drops accounts, sessions, archives, folders, queued directives and the log, and puts back the
// default values. A client logged in before this holds a session the script no longer knows, so
// its next action is answered with FAIL and code 1. Stored archives are numbered from
// "archive-1.dat" again.
void TOnlineBackupService::Reset() { Control({{"cmd", "reset"}}); }

// Adds the account or replaces its password; open sessions go on. It is needed only for a
// password, because the script lets an unknown login in and creates its account without one. With
// a password set, a missing or wrong one is answered with FAIL and code 3.
void TOnlineBackupService::Account(const std::string& login, const std::string& password) {
  Control({{"cmd", "account"}, {"login", login}, {"password", password}});
}

// Overwrites the keys given and leaves the others. "archives" replaces the whole list, each entry
// laid over defaults, so {"name": "x"} is enough; its "data" is base64, and "size" is not worked
// out from it. With "maxfiles" at 2, a store is refused with code 21 once two archives are held.
void TOnlineBackupService::Set(const std::string& json) { Control({{"cmd", "set"}, {"json", json}}); }

// Queues one directive for one post. A post takes the first in the queue whose "action" matches or
// that names none, and removes it, so two failures need two calls. With "fail" or "lines" the
// action is not carried out; with the others, such as "badsum", "stall" or "status", it is, so a
// store answered with an error status still adds its archive.
void TOnlineBackupService::Script(const std::string& json) { Control({{"cmd", "script"}, {"json", json}}); }

// Reads the log as text: "#", "obckfld_action=3", "PHPSESSID=ab" on three lines become one post
// with two fields. A post is logged before its directive is looked up, so those answered with a
// failure are here too. The log grows until Reset, so repeated calls return the earlier posts
// again.
std::vector<TPostedFields> TOnlineBackupService::Posts() {
  const std::string text = Control({{"cmd", "log"}});
  std::vector<TPostedFields> posts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // A last line without its line feed is still taken; `pos` then lands past the end and the loop
    // stops.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Opens a new post, so one sent without any field still gives an empty entry.
    if (line == "#") {
      posts.emplace_back();
      continue;
    }
    const std::size_t equals = line.find('=');
    // An empty log arrives as a single line feed, so its one blank line ends here and the result
    // is empty. The first half also keeps back() from being called before a "#" was seen.
    if (posts.empty() || equals == std::string::npos) continue;
    // The first "=" is the separator, since one inside the value was quoted as "%3D"; line feeds
    // in a value are quoted as well and cannot split the line.
    posts.back().emplace_back(line.substr(0, equals), Unquoted(line.substr(equals + 1)));
  }
  return posts;
}

// Sets addresses and time-outs only; it does not log in. It overwrites these fields, so a test
// that wants a stall to end sooner sets its own shorter times after this call.
void TOnlineBackupService::Prepare(TOnlineBackupClient& client) const {
  client.FServiceURL = Endpoint();
  client.FTrustedCertificate = TrustedCertificate();
  // Generous: a handshake under the sanitizers on a busy machine can take seconds.
  client.FReadTimeout = std::chrono::seconds(30);
  // Longer than the read time-out, so that one silent read runs into that limit first.
  client.FDeadline = std::chrono::seconds(120);
}

// For a repeated name this differs from the script, which acts on the last value. A field sent
// blank and one not sent both give an empty text; a test that must tell them apart has to search
// the post itself.
std::string FieldOf(const TPostedFields& post, const std::string& name) {
  for (const auto& [n, v] : post)
    if (n == name) return v;
  return {};
}

} // namespace tvx::backup::testing
