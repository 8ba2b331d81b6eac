#include "printers/device_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cups/cups.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "printers/file_printer.h"
#include "printers/host_printers.h"
#include "shell/print_form.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"
#include "support/unprivileged.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// A pipe standing in for a printer device, with the printer's end held
// open: it reads everything when asked to, or takes nothing more.
class FakeDevice {
 public:
  explicit FakeDevice(fs::path path) : path_(std::move(path)) {
    fs::create_directories(path_.parent_path());
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo");
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~FakeDevice() { Hang(); }
  // What the pipe holds (a small job fits in it whole).
  std::string Take() {
    std::string bytes;
    char buffer[65536];
    ssize_t n;
    while ((n = read(reader_, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
    return bytes;
  }
  // Once the pipe is full, takes `bytes` of it; false if it never fills.
  bool TakeWhenFull(std::size_t bytes) {
    for (int i = 0; i < 1500; ++i) {
      int held = 0;
      if (ioctl(reader_, FIONREAD, &held) == 0 && held >= fcntl(reader_, F_GETPIPE_SZ)) {
        std::string taken(bytes, '\0');
        return read(reader_, taken.data(), bytes) > 0;
      }
      poll(nullptr, 0, 10);
    }
    return false;
  }
  // The printer's end goes away.
  void Hang() {
    if (reader_ >= 0) close(reader_);
    reader_ = -1;
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  int reader_ = -1;
};

TEST(DevicePrinter, SendsTheJobByteForByte) {
  TempDir dir;
  FakeDevice device(dir / "lp0");
  const std::string job = "REGISTRATION\r\n\x82t\x82 \xDB\r\n\f\r\n";
  DevicePrinter printer(device.Path());
  EXPECT_TRUE(printer.Ready());  // no status query: it takes data
  const PrintResult result = printer.Print(job, "t");
  EXPECT_TRUE(result.printed) << result.problem;
  EXPECT_EQ(device.Take(), job);
}

TEST(DevicePrinter, ADeviceThatStopsTakingDataFailsTheJobWithinItsTimeLimit) {
  TempDir dir;
  FakeDevice device(dir / "lp0");
  DevicePrinter printer(device.Path(), 0.3);
  const auto start = std::chrono::steady_clock::now();
  const PrintResult result =
      printer.Print(std::string(1 << 20, 'x'), "t");  // more than a pipe holds
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(result.printed);
  EXPECT_NE(result.problem.find("The printer took no data for"), std::string::npos)
      << result.problem;
  EXPECT_LT(seconds, 5.0);
}

TEST(DevicePrinter, ADeviceThatGoesAwayFailsTheJobAndNotTheProgram) {
  TempDir dir;
  FakeDevice device(dir / "lp0");
  DevicePrinter printer(device.Path(), 5);
  std::thread hangUp([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    device.Hang();
  });
  const PrintResult result = printer.Print(std::string(1 << 20, 'x'), "t");
  hangUp.join();
  EXPECT_FALSE(result.printed);
  EXPECT_EQ(result.problem, "The printer stopped taking data: Broken pipe.");
  EXPECT_FALSE(printer.Ready());  // nobody at the other end
}

TEST(DeviceStatusReady, NeedsSelectedAndNotBusy) {
  struct Case {
    std::uint8_t status;
    bool ready;
  };
  const Case cases[] = {{0x90, true},  {0xB0, true},  {0xFF, true}, {0x10, false},
                        {0x80, false}, {0x00, false}, {0x6F, false}};
  for (const Case& c : cases) EXPECT_EQ(DeviceStatusReady(c.status), c.ready) << int(c.status);
}

TEST(FindPrinterDevices, TheDevicesThatCanBeOpenedInNameOrder) {
  TempDir dev;
  FakeDevice lp10(dev / "lp10"), lp2(dev / "lp2"), lp0(dev / "lp0"), usb0(dev / "usb" / "lp0");
  FakeDevice gone(dev / "lp1");
  gone.Hang();  // cannot be opened for writing
  std::ofstream(dev / "lp3.bak") << "x";
  std::ofstream(dev / "lpx") << "x";
  EXPECT_EQ(FindPrinterDevices(dev),
            (std::vector<fs::path>{dev / "lp0", dev / "lp2", dev / "lp10", dev / "usb" / "lp0"}));
}

TEST(HostPrinters, WithoutASpoolerTheDevicesArePrintersOneAndTwo) {
  TempDir dev;
  FakeDevice lp0(dev / "lp0"), lp1(dev / "lp1"), usb0(dev / "usb" / "lp0");
  PrinterSetup setup;
  setup.deviceFolder = dev.path();
  setup.spooler.connectMs = 200;
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);  // no spooler at all
  cupsSetServer(nullptr);
  HostPrinters printers(setup);
  EXPECT_TRUE(printers.Ready(1));
  EXPECT_TRUE(printers.Print(2, "job", "t").printed);
  EXPECT_EQ(lp1.Take(), "job");
  EXPECT_EQ(lp0.Take(), "");
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

TEST(HostPrinters, NoSpoolerAndNoDeviceMeanNoPrinterIsReady) {
  TempDir dev;
  PrinterSetup setup;
  setup.deviceFolder = dev.path();
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
  cupsSetServer(nullptr);
  HostPrinters printers(setup);
  EXPECT_FALSE(printers.Ready(1));
  EXPECT_FALSE(printers.Ready(2));
  EXPECT_EQ(printers.Print(1, "x", "t").problem, "There is no printer 1.");
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

TEST(HostPrinters, ANamedDeviceIsPrinterOneAndThereIsNoPrinterTwo) {
  TempDir dev;
  FakeDevice lp0(dev / "lp0"), mine(dev / "mine");
  PrinterSetup setup;
  setup.named = mine.Path().string();
  setup.deviceFolder = dev.path();
  HostPrinters printers(setup);
  EXPECT_TRUE(printers.Ready(1));
  EXPECT_FALSE(printers.Ready(2));
  EXPECT_FALSE(printers.Print(2, "x", "t").printed);
}

// Row `row` of the error box's text, without the blanks around it.
std::string BoxLine(const TextScreen& box, int row) {
  std::string text = test::Text(box, row, 15, 64);
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A device that took part of the form before it failed may have printed that
// part: the box says so, rather than that the form was not printed.
TEST(DevicePrinter, ThePrinterBoxSaysThatPartOfTheFormMayHaveReachedIt) {
  struct Case {
    const char* what;
    std::function<void(FakeDevice&)> printer;  // on a thread of its own
    const char* reason;
  };
  const Case cases[] = {
      {"it stops taking data", [](FakeDevice&) {}, "The printer took no data for 2 seconds."},
      {"it goes away",
       [](FakeDevice& device) {
         if (device.TakeWhenFull(4096)) device.Hang();
       },
       "The printer stopped taking data: Broken pipe."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    FakeDevice device(dir / "lp0");
    // Three times what the pipe holds.
    test::WriteBytes(dir / "INVOICE.TXT", std::string(3 * 65536, 'x'));
    PrinterSetup setup;
    setup.named = device.Path().string();
    setup.deviceStallSeconds = 2;
    HostPrinters printers(setup);
    test::Rig rig;
    rig.host.UsePrinters(&printers);
    rig.host.RecordFrames(true);
    rig.host.PushKeys("{Enter}x");
    std::thread printer([&] { c.printer(device); });
    PrintRegistrationForm(rig.m, dir);
    printer.join();
    TextScreen box;
    box.Memory() = rig.host.Frames().back().display;
    EXPECT_EQ(BoxLine(box, 9), "Part of the form may have reached the printer:");
    EXPECT_EQ(BoxLine(box, 10), c.reason);
  }
}

// A printer named by a folder, or by a path that is not from /, can never
// be printed on: the box says so, where a printer that is off would be
// "not ready".
TEST(HostPrinters, AFolderOrARelativePathIsRefusedAsSuch) {
  TempDir dir;
  std::filesystem::create_directory(dir / "folder");
  test::WriteBytes(dir / "INVOICE.TXT", "form\r\n");
  struct Case {
    std::string named;
    std::string reason;
  };
  const Case cases[] = {
      {(dir / "folder").string(),
       "The printer " + (dir / "folder").string() + " is a folder, not a printer."},
      {"./lp0", "The printer ./lp0 is a relative path: name a device or a file from /."},
      {"dev/usb/lp0",
       "The printer dev/usb/lp0 is a relative path: name a device or a file from /."},
  };
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);  // never the system's spooler
  cupsSetServer(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    PrinterSetup setup;
    setup.named = c.named;
    setup.spooler.connectMs = 200;
    HostPrinters printers(setup);
    test::Rig rig;
    rig.host.UsePrinters(&printers);
    rig.host.RecordFrames(true);
    rig.host.PushKeys("{Enter}x");
    bool returned = true;
    try {
      PrintRegistrationForm(rig.m, dir);
    } catch (const ScriptExhausted&) {
      returned = false;  // still in the printer box
    }
    EXPECT_TRUE(returned);
    TextScreen box;
    box.Memory() = rig.host.Frames().back().display;
    EXPECT_EQ(BoxLine(box, 9), "The registration form was not printed:");
    std::string reason = BoxLine(box, 10);
    for (int row = 11; row <= 12 && !BoxLine(box, row).empty(); ++row)
      reason += " " + BoxLine(box, row);
    EXPECT_EQ(reason, c.reason);
  }
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

// What the printer box shows after one Enter: rows 10 and 11 of the box, and
// what each printer was sent is left to the caller.
std::string PrinterBoxAfterEnter(PrinterChannel& printers, const fs::path& formFolder) {
  test::Rig rig;
  rig.host.UsePrinters(&printers);
  rig.host.PushKeys("{Enter}");
  try {
    PrintRegistrationForm(rig.m, formFolder);
  } catch (const ScriptExhausted&) {
  }
  return test::Text(rig.screen(), 10, 31, 50) + "|" + test::Text(rig.screen(), 11, 31, 50);
}

// No spooler destination and no printer device: the box says that there is
// no printer, not that one should be turned on; a printer that is there but
// off still gets "Printer Not Ready!".
TEST(HostPrinters, NoPrinterAtAllIsSaidSo) {
  TempDir dir, dev;
  test::WriteBytes(dir / "INVOICE.TXT", "form\r\n");
  setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);  // no spooler at all
  cupsSetServer(nullptr);
  PrinterSetup none;
  none.deviceFolder = dev.path();
  none.spooler.connectMs = 200;
  HostPrinters noPrinters(none);
  EXPECT_EQ(PrinterBoxAfterEnter(noPrinters, dir), "  No printer found  |  Set one up first  ");
  PrinterSetup off = none;
  off.named = "/dev/vantrel-test-lp9";  // named, but not plugged in
  HostPrinters offPrinter(off);
  EXPECT_EQ(PrinterBoxAfterEnter(offPrinter, dir), " Printer Not Ready! |  Turn Printer On   ");
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// --printer /path/to/form.txt prints into that file: made when it is not
// there, replaced whole when it is (never its start overwritten and its end
// kept), and through a link the file it leads to.
TEST(FilePrinter, TheFormIsPrintedIntoAFileWhole) {
  TempDir dir;
  test::WriteBytes(dir / "old.txt", std::string(1000, 'x'));
  fs::create_symlink("old.txt", dir / "link.txt");
  for (const char* name : {"new.txt", "old.txt", "link.txt"}) {
    SCOPED_TRACE(name);
    PrinterSetup setup;
    setup.named = (dir / name).string();
    HostPrinters printers(setup);
    EXPECT_TRUE(printers.Ready(1));
    const PrintResult result = printers.Print(1, "the form\f\r\n", "t");
    EXPECT_TRUE(result.printed) << result.problem;
    EXPECT_EQ(test::ReadBytes(dir / name), "the form\f\r\n");
  }
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  // Nothing below /dev is taken for a file, nor a name in a folder that is
  // not there.
  EXPECT_FALSE(IsPrintFile("/dev/usb/lp9"));
  EXPECT_FALSE(IsPrintFile(dir / "missing" / "form.txt"));
  EXPECT_FALSE(IsPrintFile("form.txt"));
}

// A file that cannot be written once the printer said it was ready: the
// reason names the file, not what was printed (a want list is no form).
TEST(FilePrinter, AWriteThatFailsSaysWhyWithoutNamingTheJob) {
  TempDir dir;
  fs::create_directory(dir / "gone");
  PrinterSetup setup;
  setup.named = (dir / "gone" / "list.txt").string();
  HostPrinters printers(setup);
  EXPECT_TRUE(printers.Ready(1));
  fs::remove(dir / "gone");
  const PrintResult result = printers.Print(1, "the list\f\r\n", "t");
  EXPECT_FALSE(result.printed);
  EXPECT_EQ(result.problem, "It cannot be written into the file: cannot create a file in " +
                                (dir / "gone").string() + ": No such file or directory.");
}

// A file the user may not write is not ready, and nothing is written.
TEST(FilePrinter, AFileThatMayNotBeWrittenIsNotReady) {
  TempDir dir;
  test::WriteBytes(dir / "kept.txt", "kept");
  fs::permissions(dir / "kept.txt", fs::perms::owner_read);
  fs::create_directory(dir / "closed");
  fs::permissions(dir / "closed", fs::perms::owner_read | fs::perms::owner_exec);
  const std::string seen = test::RunUnprivileged(dir, [&] {
    std::string statuses;
    for (const fs::path& file : {dir / "kept.txt", dir / "closed" / "new.txt"}) {
      PrinterSetup setup;
      setup.named = file.string();
      HostPrinters printers(setup);
      statuses += std::to_string(printers.Ready(1) ? 1 : 0) + " ";
    }
    return statuses;
  });
  EXPECT_EQ(seen, "0 0 ");
  EXPECT_EQ(test::ReadBytes(dir / "kept.txt"), "kept");
  EXPECT_FALSE(fs::exists(dir / "closed" / "new.txt"));
}

}  // namespace
}  // namespace vantrel
