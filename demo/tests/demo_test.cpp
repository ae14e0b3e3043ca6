// End-to-end tests of the demonstration program, run as a user would run it:
// through pipes, files, closed streams and, where POSIX is, a
// pseudo-terminal. On Windows the C runtime writes each newline as a carriage
// return and a line feed, the platform's line end, so the 18 characters
// arrive as 20 bytes.
//
// FRACTION_DEMO_PROGRAM in the environment names another build of the program
// to run in place of the one built alongside, to try the tests on a change.

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

#ifdef _WIN32
constexpr std::string_view kOutput = "9 / 20\r\n-149 / 20\r\n1";
#else
constexpr std::string_view kOutput = "9 / 20\n-149 / 20\n1";
#endif
// How long the program may take to do what is awaited; only a faulty program
// uses it up, so it is generous for loaded machines and sanitizer builds.
constexpr auto kPatience = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

enum class Input {
  kEmptyFile,   // the null device: at end of file at once
  kClosed,      // no standard input at all
  kTyped,       // a pipe holding the typed text, kept open until the end
  kTypedLater,  // the same, but typed only once the whole output has arrived
#ifndef _WIN32
  kSharedFile,  // a regular file holding the text, whose open file
                // description the test reads on from once the program ends,
                // as in (fraction-demo; cat) < file
#endif
};

enum class Output {
  kPipe,
  kClosed,  // no standard output at all
#ifndef _WIN32
  kFullDevice,  // /dev/full: every write fails
  kReaderGone,  // a pipe whose reading end is closed before the program runs
#endif
};

struct Outcome {
  std::string out;
  std::string err;
  std::string outBeforeInput;   // kTypedLater: what arrived before typing
  bool waitedForInput = false;  // kTypedLater: still running at that point
  std::string inputLeft;        // kSharedFile: what the next reader gets
  bool exited = false;  // false if it was killed by a signal or by the test
  int status = -1;
  int signal = 0;  // the signal that ended it, if one did
};

// The words of the command that runs the program with `args`.
std::vector<std::string> command(const std::vector<std::string>& args = {}) {
  const char* const words[] = {FRACTION_DEMO_COMMAND};
  std::vector<std::string> command(std::begin(words), std::end(words));
  const char* other = std::getenv("FRACTION_DEMO_PROGRAM");
  if (other != nullptr && *other != '\0') command.back() = other;
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

#ifndef _WIN32
// Between fork and exec: SIGPIPE back to its default disposition and
// unblocked, as a shell starts a program, whatever the test runner set; the
// test process itself ignores it. Only async-signal-safe calls.
void restoreSigpipe() {
  std::signal(SIGPIPE, SIG_DFL);
  sigset_t pipeOnly;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  sigprocmask(SIG_UNBLOCK, &pipeOnly, nullptr);
}

// The argument vector of exec, pointing into `words`.
std::vector<char*> argvOf(std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return argv;
}

// Starts the program with descriptors 0, 1 and 2 as given (negative: closed),
// and the rest closed by exec; returns its pid.
pid_t start(const std::vector<std::string>& args, int in, int out, int err) {
  std::vector<std::string> words = command(args);
  std::vector<char*> argv = argvOf(words);

  // A write to the program's input after it has ended must fail with EPIPE,
  // not end the test.
  std::signal(SIGPIPE, SIG_IGN);

  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls between fork and exec. The descriptors
    // are first copied above 2: run with a standard stream closed, the test
    // may hold one of its own pipes as descriptor 0, 1 or 2.
    const int wanted[3] = {in, out, err};
    int above[3] = {-1, -1, -1};
    for (int fd = 0; fd < 3; ++fd) {
      if (wanted[fd] >= 0) above[fd] = fcntl(wanted[fd], F_DUPFD_CLOEXEC, 3);
    }
    for (int fd = 0; fd < 3; ++fd) {
      if (above[fd] < 0) {
        close(fd);
      } else {
        dup2(above[fd], fd);
      }
    }
    restoreSigpipe();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the program to end until the deadline, then kills it.
void finish(pid_t pid, Clock::time_point deadline, Outcome& run) {
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.exited = WIFEXITED(status);
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

// Whether the program is still running, without collecting its status.
bool running(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info,
                WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

// Reads every descriptor in `fds` until all reach end of file or the deadline.
void drain(std::vector<std::pair<int, std::string*>> fds,
           Clock::time_point deadline) {
  while (!fds.empty() && Clock::now() < deadline) {
    std::vector<pollfd> polled;
    polled.reserve(fds.size());
    for (const auto& [fd, sink] : fds) polled.push_back({fd, POLLIN, 0});
    if (poll(polled.data(), polled.size(), 50) <= 0) continue;
    for (std::size_t i = polled.size(); i-- > 0;) {
      if (polled[i].revents == 0) continue;
      char chunk[256];
      const ssize_t got = read(fds[i].first, chunk, sizeof chunk);
      if (got > 0) {
        fds[i].second->append(chunk, static_cast<std::size_t>(got));
      } else {
        fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

// Reads from `fd` until `text` holds `wanted` or the deadline passes.
void readUntil(int fd, std::string_view wanted, std::string& text,
               Clock::time_point deadline) {
  while (text.find(wanted) == std::string::npos && Clock::now() < deadline) {
    pollfd polled{fd, POLLIN, 0};
    if (poll(&polled, 1, 50) <= 0) continue;
    char chunk[256];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return;
    text.append(chunk, static_cast<std::size_t>(got));
  }
}

// Opens an unnamed regular file holding `text`, at offset 0.
int fileHolding(std::string_view text) {
  std::string name = testing::TempDir() + "fraction-demo-input-XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  EXPECT_GE(file, 0);
  unlink(name.c_str());
  EXPECT_EQ(write(file, text.data(), text.size()),
            static_cast<ssize_t>(text.size()));
  EXPECT_EQ(lseek(file, 0, SEEK_SET), 0);
  return file;
}

Outcome runDemo(Input input, Output output, std::string_view typed = {},
                const std::vector<std::string>& args = {}) {
  int inPipe[2] = {-1, -1};
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);

  int in = -1;
  if (input == Input::kEmptyFile) in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (input == Input::kTyped || input == Input::kTypedLater) {
    EXPECT_EQ(pipe2(inPipe, O_CLOEXEC), 0);
    in = inPipe[0];
  }
  const int sharedFile = input == Input::kSharedFile ? fileHolding(typed) : -1;
  int out = -1;
  if (output == Output::kPipe || output == Output::kReaderGone) {
    EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    out = outPipe[1];
  }
  if (output == Output::kReaderGone) {
    close(outPipe[0]);
    outPipe[0] = -1;
  }
  if (output == Output::kFullDevice)
    out = open("/dev/full", O_WRONLY | O_CLOEXEC);

  const pid_t pid =
      start(args, sharedFile >= 0 ? sharedFile : in, out, errPipe[1]);
  for (const int fd : {in, out, errPipe[1]}) {
    if (fd >= 0) close(fd);
  }

  Outcome run;
  auto deadline = Clock::now() + kPatience;
  if (input == Input::kTypedLater) {
    readUntil(outPipe[0], kOutput, run.out, deadline);
    run.outBeforeInput = run.out;
    run.waitedForInput = running(pid);
    deadline = Clock::now() + kPatience;
  }
  if (input == Input::kTyped || input == Input::kTypedLater) {
    EXPECT_EQ(write(inPipe[1], typed.data(), typed.size()),
              static_cast<ssize_t>(typed.size()));
  }

  std::vector<std::pair<int, std::string*>> fds = {{errPipe[0], &run.err}};
  if (output == Output::kPipe) fds.emplace_back(outPipe[0], &run.out);
  drain(fds, deadline);
  finish(pid, deadline, run);

  if (sharedFile >= 0) {
    drain({{sharedFile, &run.inputLeft}}, Clock::now() + kPatience);
    close(sharedFile);
  }
  // Closed only now: the program must end without seeing end of input.
  for (const int fd : {inPipe[1], outPipe[0], errPipe[0]}) {
    if (fd >= 0) close(fd);
  }
  return run;
}

#else

// On Windows the program is started by CreateProcess with its standard
// handles as given, and the test reads what it writes through pipes.

// One word of a command line, quoted as Windows programs split their command
// lines: quotation marks escaped, and backslashes doubled where they come
// before one.
std::string quoted(const std::string& word) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (const char c : word) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(2 * backslashes, '\\');
  return out + '"';
}

// Appends what `pipe` holds now to `text`, without waiting; false once every
// writer has closed it.
bool readAvailable(HANDLE pipe, std::string& text) {
  DWORD available = 0;
  if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) == 0) {
    return false;
  }
  if (available == 0) return true;
  std::string chunk(available, '\0');
  DWORD got = 0;
  if (ReadFile(pipe, chunk.data(), available, &got, nullptr) == 0) return false;
  text.append(chunk.data(), got);
  return true;
}

// Reads every pipe in `pipes` until all reach their end or the deadline.
void drain(std::vector<std::pair<HANDLE, std::string*>> pipes,
           Clock::time_point deadline) {
  while (!pipes.empty() && Clock::now() < deadline) {
    for (std::size_t i = pipes.size(); i-- > 0;) {
      if (!readAvailable(pipes[i].first, *pipes[i].second)) {
        pipes.erase(pipes.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Reads from `pipe` until `text` holds `wanted` or the deadline passes.
void readUntil(HANDLE pipe, std::string_view wanted, std::string& text,
               Clock::time_point deadline) {
  while (text.find(wanted) == std::string::npos && Clock::now() < deadline) {
    if (!readAvailable(pipe, text)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Waits for the program to end until the deadline, then ends it.
void finish(HANDLE process, Clock::time_point deadline, Outcome& run) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - Clock::now());
  const DWORD wait = left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
  if (WaitForSingleObject(process, wait) != WAIT_OBJECT_0) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, INFINITE);
    return;
  }
  DWORD code = 0;
  run.exited = GetExitCodeProcess(process, &code) != 0;
  run.status = run.exited ? static_cast<int>(code) : -1;
}

// A pipe whose end for the program is inherited and whose end for the test
// is not.
void pipeTo(HANDLE& programEnd, HANDLE& testEnd, bool programReads) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  EXPECT_NE(CreatePipe(&read, &write, &inherited, 0), 0);
  programEnd = programReads ? read : write;
  testEnd = programReads ? write : read;
  SetHandleInformation(testEnd, HANDLE_FLAG_INHERIT, 0);
}

Outcome runDemo(Input input, Output output, std::string_view typed = {},
                const std::vector<std::string>& args = {}) {
  HANDLE in = nullptr;
  HANDLE typing = nullptr;
  if (input == Input::kEmptyFile) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherited, OPEN_EXISTING, 0, nullptr);
  }
  if (input == Input::kTyped || input == Input::kTypedLater) {
    pipeTo(in, typing, true);
  }
  HANDLE out = nullptr;
  HANDLE reading = nullptr;
  if (output == Output::kPipe) pipeTo(out, reading, false);
  HANDLE err = nullptr;
  HANDLE errReading = nullptr;
  pipeTo(err, errReading, false);

  std::string line;
  for (const std::string& word : command(args)) {
    line += (line.empty() ? "" : " ") + quoted(word);
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  EXPECT_NE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                           nullptr, nullptr, &startup, &process),
            0)
      << line;
  for (const HANDLE handle : {in, out, err, process.hThread}) {
    if (handle != nullptr) CloseHandle(handle);
  }

  Outcome run;
  auto deadline = Clock::now() + kPatience;
  if (input == Input::kTypedLater) {
    readUntil(reading, kOutput, run.out, deadline);
    run.outBeforeInput = run.out;
    run.waitedForInput =
        WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT;
    deadline = Clock::now() + kPatience;
  }
  if (typing != nullptr) {
    DWORD wrote = 0;
    EXPECT_NE(WriteFile(typing, typed.data(), static_cast<DWORD>(typed.size()),
                        &wrote, nullptr),
              0);
    EXPECT_EQ(wrote, typed.size());
  }

  std::vector<std::pair<HANDLE, std::string*>> pipes = {{errReading, &run.err}};
  if (reading != nullptr) pipes.emplace_back(reading, &run.out);
  drain(pipes, deadline);
  finish(process.hProcess, deadline, run);
  // Closed only now: the program must end without seeing end of input.
  for (const HANDLE handle : {typing, reading, errReading, process.hProcess}) {
    if (handle != nullptr) CloseHandle(handle);
  }
  return run;
}

#endif

TEST(DemoRun, WritesTheThreeLinesAndEndsAtOnceWithoutInput) {
  for (const Input input : {Input::kEmptyFile, Input::kClosed}) {
    SCOPED_TRACE(input == Input::kClosed ? "input closed" : "input at end");
    const Outcome run = runDemo(input, Output::kPipe);
    EXPECT_EQ(run.out, kOutput);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
  }
}

TEST(DemoRun, EndsAfterOneCharacterWithoutWaitingForMore) {
  struct Case {
    std::string_view typed;
    const char* why;
  };
  const Case cases[] = {
      {"\n", "a newline not taken as the key"},
      {" ", "white space skipped while waiting for a key"},
      {"abc\n", "a wait for more than one character"},
      {"xy", "a wait for a line end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome run = runDemo(Input::kTyped, Output::kPipe, c.typed);
    EXPECT_EQ(run.out, kOutput);
    EXPECT_TRUE(run.exited) << "still waiting with input available";
    EXPECT_EQ(run.status, 0);
  }
}

// Through a pipe the C library buffers standard output in full and writes it
// out only at exit, unless the wait flushes it first; on a terminal it
// buffers by line and flushes before reading, which hides the difference.
TEST(DemoRun, ThroughPipesWritesEverythingBeforeWaiting) {
  const Outcome run = runDemo(Input::kTypedLater, Output::kPipe, "x");
  EXPECT_EQ(run.outBeforeInput, kOutput)
      << "output held back until a key is sent: the wait must flush it";
  EXPECT_TRUE(run.waitedForInput) << "ended before any input";
  EXPECT_EQ(run.out, kOutput);
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
}

// Windows' C runtime reads ahead of a file it reads standard input from, so
// the rest of it is not left to the next reader there.
#ifndef _WIN32
TEST(DemoRun, TakesOneCharacterOfAFileAndLeavesTheRestToTheNextReader) {
  struct Case {
    std::string_view file;
    std::string_view left;
    const char* why;
  };
  const Case cases[] = {
      {"ab\n", "b\n",
       "more than one character taken: read ahead and kept (unsynchronised "
       "streams), only peeked at, or a wait for the whole line"},
      {"\nab\n", "ab\n",
       "white space skipped, which takes the a instead of the newline"},
      {" ab", "ab", "a space skipped, or a wait for a line end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Outcome run = runDemo(Input::kSharedFile, Output::kPipe, c.file);
    EXPECT_EQ(run.out, kOutput);
    EXPECT_EQ(run.inputLeft, c.left);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
  }
}

#endif

TEST(DemoRun, IgnoresArguments) {
  const std::vector<std::string> argLists[] = {
      {"--help"}, {"36", "80"}, {""}, {"-", "--version", "x y"}};
  for (const auto& args : argLists) {
    const Outcome run = runDemo(Input::kEmptyFile, Output::kPipe, {}, args);
    EXPECT_EQ(run.out, kOutput);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(DemoRun, FailedOutputStillEndsWithStatusZeroAndNoDiagnostic) {
  const Output outputs[] = {
      Output::kClosed,
#ifndef _WIN32
      Output::kFullDevice,
#endif
  };
  for (const Output output : outputs) {
    SCOPED_TRACE(output == Output::kClosed ? "closed" : "/dev/full");
    const Outcome run = runDemo(Input::kEmptyFile, output);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
  }
}

// Signals, pseudo-terminals and /dev/full are POSIX's.
#ifndef _WIN32

// As any console program under the default signal handling, which the
// program keeps: a write to a pipe that nobody reads any more ends it with
// SIGPIPE, which is how a pipeline stops its writers once the reader quits.
TEST(DemoRun, IsEndedBySigpipeWhenNobodyReadsTheOutput) {
  const Outcome run = runDemo(Input::kEmptyFile, Output::kReaderGone);
  EXPECT_FALSE(run.exited) << "exited with status " << run.status;
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
}

TEST(DemoRun, OnATerminalShowsEveryLineBeforeWaitingForEnter) {
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string name = ptsname(terminal);
  std::vector<std::string> words = command();
  const std::vector<char*> argv = argvOf(words);

  const pid_t pid = fork();
  if (pid == 0) {
    // Detached from the caller's terminal by setsid(), so that opening the
    // pseudo-terminal makes it the controlling terminal.
    setsid();
    const int side = open(name.c_str(), O_RDWR);
    dup2(side, 0);
    dup2(side, 1);
    dup2(side, 2);
    restoreSigpipe();
    execvp(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);

  // The terminal turns each newline into a carriage return and a line feed.
  const std::string_view screen = "9 / 20\r\n-149 / 20\r\n1";
  const auto deadline = Clock::now() + kPatience;
  std::string text;
  readUntil(terminal, screen, text, deadline);
  EXPECT_EQ(text, screen) << "everything must be on screen before any key";

  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended before any key";

  ASSERT_EQ(write(terminal, "\r", 1), 1);  // the Enter key
  Outcome run;
  finish(pid, deadline, run);
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  close(terminal);
}

#endif

}  // namespace
