// End-to-end tests of the demonstration program, run as a user would run it:
// through pipes, files, closed streams and a pseudo-terminal.
//
// FRACTION_DEMO_PROGRAM in the environment names another build of the program
// to run in place of the one built alongside, to try the tests on a change.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr std::string_view kOutput = "9 / 20\n-149 / 20\n1";
// How long the program may take to do what is awaited; only a faulty program
// uses it up, so it is generous for loaded machines and sanitizer builds.
constexpr auto kPatience = std::chrono::seconds(30);

using Clock = std::chrono::steady_clock;

enum class Input {
  kEmptyFile,   // /dev/null: at end of file at once
  kClosed,      // no descriptor 0 at all
  kTyped,       // a pipe holding the typed text, kept open until the end
  kTypedLater,  // the same, but typed only once the whole output has arrived
  kSharedFile,  // a regular file holding the text, whose open file
                // description the test reads on from once the program ends,
                // as in (fraction-demo; cat) < file
};

enum class Output {
  kPipe,
  kFullDevice,  // /dev/full: every write fails
  kClosed,      // no descriptor 1 at all
  kReaderGone,  // a pipe whose reading end is closed before the program runs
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

const char* program() {
  const char* other = std::getenv("FRACTION_DEMO_PROGRAM");
  return other != nullptr && *other != '\0' ? other : FRACTION_DEMO;
}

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

// Starts the program with descriptors 0, 1 and 2 as given (negative: closed),
// and the rest closed by exec; returns its pid.
pid_t start(const std::vector<std::string>& args, int in, int out, int err) {
  std::vector<std::string> words = {program()};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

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
    execv(argv[0], argv.data());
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
  for (const Output output : {Output::kFullDevice, Output::kClosed}) {
    SCOPED_TRACE(output == Output::kClosed ? "closed" : "/dev/full");
    const Outcome run = runDemo(Input::kEmptyFile, output);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
  }
}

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
  const char* const path = program();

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
    execl(path, path, static_cast<char*>(nullptr));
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

}  // namespace
