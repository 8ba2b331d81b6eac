#pragma once
// The tests' host: everything in memory. Keys come from a script, the clock is
// virtual and Idle advances it at once, tones and printed bytes are recorded.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_channel.h"

namespace vantrel {

// Thrown by WaitKey when the script has no key left, and by Idle after an
// hour of virtual time without keys, so a test ends the run where the program
// waits.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

class HeadlessPlatform : public Platform {
 public:
  struct ToneEvent {
    int hertz;
    int ticks;
    double at;
  };
  struct Frame {
    double at;
    DisplayMemory display;
  };

  HeadlessPlatform();

  // Script: inputs become available in order; one with a time is not seen
  // before the virtual clock reaches it.
  void PushKey(Key key, double at = -1);
  void PushMouse(MouseEvent event, double at = -1);
  // Each byte of `chars` as an ordinary key; "{Up}", "{Down}", "{Left}",
  // "{Right}", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{Ins}", "{Del}",
  // "{F1}".."{F10}", "{Enter}", "{Esc}", "{Bs}", "{Tab}", "{CtrlC}" name the
  // others.
  // Mouse events at screen row R, column C: "{Click R,C}" and
  // "{RightClick R,C}" press a button there and let it go, "{WheelUp R,C}"
  // and "{WheelDown R,C}" turn the wheel once; without "R,C" at row 1,
  // column 1.
  void PushKeys(std::string_view keys);
  std::size_t KeysLeft() const { return keys_.size(); }

  // Virtual time in seconds since midnight (wraps at 86,400).
  double Now() override { return now_; }
  void SetClock(double secondsSinceMidnight) { now_ = secondsSinceMidnight; }

  // Keep a copy of the display at every Present (WaitKey, Idle).
  void RecordFrames(bool on) { recordFrames_ = on; }
  const std::vector<Frame>& Frames() const { return frames_; }
  int Presents() const { return presents_; }
  const std::vector<double>& Idles() const { return idles_; }

  const std::vector<ToneEvent>& Tones() const { return tones_; }
  void ClearTones() { tones_.clear(); }

  // Printers 1 and 2: whether they are ready, and whether they take a job
  // or refuse it for the reason given.
  void SetPrinterReady(int printer, bool ready);
  void SetPrinterRefuses(int printer, std::string problem);
  // What each printer was sent, job after job.
  const std::string& Printed(int printer) const;
  // Real printers in place of the recording ones (null: the recording ones);
  // their checks are waited for in real time.
  void UsePrinters(PrinterChannel* printers) { realPrinters_ = printers; }
  int PrintJobs() const { return printJobs_; }
  int ReadyQueries() const { return readyQueries_; }
  // A printer check answers this long after it starts, in virtual time (0,
  // the default: at once), with what PrinterReady says then.
  void SetPrinterCheckSeconds(double seconds) { checkSeconds_ = seconds; }
  int PrinterChecks() const { return printerChecks_; }
  int AbandonedChecks() const { return abandonedChecks_; }

  const DisplayMemory* Display() const { return display_; }

  void Attach(const DisplayMemory& display) override { display_ = &display; }
  std::optional<Key> PollKey() override;
  Key WaitKey() override;
  std::optional<Input> PollInput() override;
  Input WaitInput() override;
  void Idle(double seconds) override;
  float Timer() override;
  void Tone(int hertz, int ticks) override;
  bool PrinterReady(int printer) override;
  void StartPrinterCheck() override;
  std::optional<PrinterStatuses> PrinterCheck() override;
  void AbandonPrinterCheck() override;
  PrintResult PrinterWrite(int printer, std::string_view job, std::string_view title) override;
  // The titles of the jobs sent, in order.
  const std::vector<std::string>& JobTitles() const { return jobTitles_; }

 private:
  struct Scripted {
    Input input;
    double at;
  };
  void Present();
  void Advance(double seconds);
  bool KeyReady() const;
  // The next input of the script, once it is due.
  std::optional<Input> TakeInput();
  // Whether the next input of the script is a mouse event.
  bool MouseNext() const;
  // A named mouse event of the script ("Click 3,4"); whether it was one.
  bool PushNamedMouse(std::string_view name);

  static constexpr double kIdleLimit = 3600.0;

  const DisplayMemory* display_ = nullptr;
  double idleWithoutKeys_ = 0;
  std::deque<Scripted> keys_;
  double now_ = 36000.0;  // 10:00 in the morning
  bool recordFrames_ = false;
  std::vector<Frame> frames_;
  int presents_ = 0;
  std::vector<double> idles_;
  std::vector<ToneEvent> tones_;
  struct Printer {
    bool ready = true;
    std::string refusal;  // empty: jobs are taken
    std::string printed;
  };
  Printer* PrinterAt(int printer);
  Printer printers_[2];
  PrinterChannel* realPrinters_ = nullptr;
  int printJobs_ = 0;
  std::vector<std::string> jobTitles_;
  int readyQueries_ = 0;
  double checkSeconds_ = 0;
  bool checking_ = false;
  double checkLeft_ = 0;  // virtual seconds until the check under way answers
  int printerChecks_ = 0;
  int abandonedChecks_ = 0;
};

}  // namespace vantrel
