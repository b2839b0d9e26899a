// Parsing of the `pelko` command line. Only arguments that begin with "--" are options; any
// other one before "--" is the issue file (what "Open with" and a drop on the program's icon
// pass); those after "--" form the DOS command tail.
#include "app/command_line.h"

#include <charconv>
#include <filesystem>

#include "platform/utf8_path.h"

namespace pelko::app {
namespace {

// Turns the argument list into a CommandLine, or throws CommandLineError at the first thing it
// can't accept. ParseCommandLine runs a Parser once: Parse walks the arguments by an index,
// TakeOption splits off an inline value and tries the flags before the options with values, and
// Value may move that same index past the next argument. Rules that involve several options are
// checked after the walk, so the order of the arguments doesn't matter to them. CommandLineUsage
// holds the help text, which is kept by hand beside the parser.
constexpr int kLargestScale = 16;

// The whole text must be the number: from_chars skips no blanks and takes no plus sign, and stop
// has to reach the end, so "2x" fails although its 2 was read. Empty text, and a number too large
// for Number, come back as an error code and get the same message as one outside least to most,
// both of which are allowed.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Number least, Number most) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) {
    throw CommandLineError(option + ": '" + text + "' is not a number from " +
                           std::to_string(least) + " to " + std::to_string(most));
  }
  return value;
}

// Splits at the first dot and reads both sides as whole numbers: "6.22" gives 6 and 22, while
// "6.2" gives 6 and 2, not 20. "6.2.2" fails because "2.2" is left for the second number, and "6."
// fails on the empty text.
emu::DosVersion ParseDosVersion(const std::string& text) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos) {
    throw CommandLineError("--dos-version: '" + text + "' is not of the form X.Y");
  }
  return {ParseNumber<uint8_t>("--dos-version", text.substr(0, dot), 0, 99),
          ParseNumber<uint8_t>("--dos-version", text.substr(dot + 1), 0, 99)};
}

// Reads the arguments in order; an option's value is "--name=value" or the next argument.
class Parser {
 public:
  explicit Parser(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    std::vector<std::string> tail;
    bool options_ended = false;
    // The index is a member because Value moves it on when it takes the next argument as a value;
    // the ++next_ here then steps past that value, so it isn't read again as an option or a file.
    for (; next_ < arguments_.size(); ++next_) {
      const std::string& argument = arguments_[next_];
      // Tested first, so that after the first "--" even a second "--" or a "--help" is a word of
      // the tail.
      if (options_ended) {
        tail.push_back(argument);
      } else if (argument == "--") {
        options_ended = true;
      } else if (argument.rfind("--", 0) == 0) {
        TakeOption(argument);
      } else {
        TakeIssueFile(argument);
      }
    }
    for (const std::string& word : tail) {
      // The blank goes in only once the tail has text: "/A" and "x" give "/A x". An empty word at
      // the start leaves no trace, but one between two others leaves two blanks.
      if (!result_.command_tail.empty()) result_.command_tail += ' ';
      result_.command_tail += word;
    }
    // These checks wait until every argument is read, so "--watch M --headless" and "--headless
    // --watch M" are refused alike.
    if (result_.watch && (result_.headless || result_.issue)) {
      throw CommandLineError(
          "--watch builds its own issue in a window: no --headless, no issue file");
    }
    // The folder for shots has a default, so its value can't tell whether --shots was given;
    // shots_given_ can.
    if (!result_.headless && (result_.script || shots_given_)) {
      throw CommandLineError("--script and --shots belong to --headless runs");
    }
    return result_;
  }

 private:
  // Sets name_ and inline_value_ for TakeFlag and Value, which read them, so both must be set
  // before either call. Only the first "=" splits: "--open=a=b" has the value "a=b".
  void TakeOption(const std::string& argument) {
    const size_t equals = argument.find('=');
    name_ = argument.substr(0, equals);
    // Clears the value of the option before; otherwise "--scale=2 --help" would fail, with --help
    // seeming to have a value.
    inline_value_.reset();
    if (equals != std::string::npos) inline_value_ = argument.substr(equals + 1);
    if (TakeFlag()) {
      if (inline_value_) throw CommandLineError(name_ + " takes no value");
      return;
    }
    if (name_ == "--issue") {
      SetIssue(Value());
    } else if (name_ == "--open") {
      result_.open = Value();
    } else if (name_ == "--watch") {
      result_.watch = Value();
    } else if (name_ == "--script") {
      result_.script = Value();
    } else if (name_ == "--shots") {
      result_.shots_dir = Value();
      shots_given_ = true;
    } else if (name_ == "--dos-version") {
      result_.dos_version = ParseDosVersion(Value());
    } else if (name_ == "--free-kb") {
      result_.free_kb = ParseNumber<uint32_t>(name_, Value(), 0, 1024);
    } else if (name_ == "--scale") {
      // The default of 0, which leaves the size to the window, can't be asked for by number:
      // "--scale 0" is refused.
      result_.scale = ParseNumber<int>(name_, Value(), 1, kLargestScale);
    } else {
      throw CommandLineError("unknown option " + name_);
    }
  }

  // A word that is no option, before "--": a file to open, never a word of the tail.
  void TakeIssueFile(const std::string& argument) {
    // With the error code given, a path that can't be examined counts as no regular file and gets
    // the message below instead of a filesystem exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::Utf8Path(argument), error)) {
      throw CommandLineError("'" + argument +
                             "' is no file to open (the DOS command tail goes after \"--\")");
    }
    SetIssue(argument);
  }

  // Both ways to name the issue end here, so a second one is refused whichever form each took,
  // even if the two paths are the same.
  void SetIssue(const std::string& path) {
    if (result_.issue) throw CommandLineError("two issue files: " + *result_.issue + ", " + path);
    result_.issue = path;
  }

  // Returns false, with nothing changed, for a name that is no flag, which tells TakeOption to try
  // the options with values. A new option without a value belongs here, as TakeOption then refuses
  // "=value" for it.
  bool TakeFlag() {
    if (name_ == "--no-mouse") {
      result_.mouse_installed = false;
    } else if (name_ == "--headless") {
      result_.headless = true;
    } else if (name_ == "--help") {
      result_.help = true;
    } else if (name_ == "--version") {
      result_.version = true;
    } else if (name_ == "--fullscreen") {
      result_.fullscreen = true;
    } else if (name_ == "--integer-scale") {
      result_.integer_scale = true;
    } else if (name_ == "--describe") {
      result_.describe = true;
    } else if (name_ == "--keyboard") {
      result_.keyboard = true;
    } else if (name_ == "--reduced-motion") {
      result_.reduced_motion = true;
    } else {
      return false;
    }
    return true;
  }

  // To be called at most once for an option, since without an inline value each call uses up an
  // argument. The next argument is taken whatever it looks like: "--script --headless" makes
  // "--headless" the script's name. "--open=" gives an empty value and doesn't touch the next
  // argument.
  std::string Value() {
    if (inline_value_) return *inline_value_;
    if (next_ + 1 >= arguments_.size()) throw CommandLineError(name_ + " needs a value");
    return arguments_[++next_];
  }

  // Refers to the caller's list, which must outlive the parser and stay unchanged while it runs.
  const std::vector<std::string>& arguments_;
  size_t next_ = 0;
  std::string name_;
  std::optional<std::string> inline_value_;
  bool shots_given_ = false;
  CommandLine result_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  return Parser(arguments).Parse();
}

// Begins with the program's name because main prints "usage: " before it. The defaults told here,
// such as 6.22 and 600 KB, are plain text, so a change to a default has to be made here too.
std::string CommandLineUsage() {
  return R"(pelko [OPTIONS] [FILE] [-- TAIL...]
  FILE, or --issue FILE
                    the issue file to open (default: the issue a bound program carries,
                    else the demo issue beside the program or installed with it)
  Host options all begin with "--" and are never part of the DOS command tail:
  --open PATH       start at a place: the labels clicked from the top menu, joined by ">",
                    with "@N" for an article's page N ("A humor rovat > Régi QOFek >
                    Graffiti@2"; "\" before a ">", "@" or "\" of a label), or the items'
                    numbers joined by "." ("2.3.2@2"); `pelko-issue list --places` lists them.
                    The clicks are played at full speed, so menus and "<<" behave as clicked
  --watch MANIFEST  the author's preview: builds the issue from MANIFEST (with the pelko-issue
                    beside pelko), plays it in the window, and on every save of a file in the
                    manifest's folder builds it again and reopens at the place the reader was
                    (or at what the save changed alone: an article, a picture or a menu);
                    a failed build is told in the title and the screen stays
  --headless        no window; virtual time; input only from --script (after --open's clicks)
  --script FILE     headless input script ('-' = standard input)
  --shots DIR       folder for the files that `shot` and `text` write (default: current folder)
  --dos-version X.Y, --free-kb N, --no-mouse
                    what the emulated PC reports (default 6.22, 600 KB free, a mouse driver),
                    so that every start-up message can be shown
  --describe        each screen in words on standard output as it comes up, one plain line
                    a screen (its name, then its items or its text), in the window and headless
  --keyboard        the window's keyboard mode from the start (F2 switches it on and off)
  --reduced-motion  the window offers to skip the intro (S), which fades and moves; its
                    title says so while the intro plays, and the intro plays unless asked
  --help, --version
  --scale N         window size in multiples of 640x480, lowered to the largest that fits the
                    screen (default: the largest 4:3 window within nine tenths of the screen)
  --fullscreen      start in fullscreen
  --integer-scale   the picture at the largest whole multiple of 640x480 that fits, black
                    around it
  In the window, keys never reach the magazine; these are the window's own:
  Tab or F (held)   fast-forward: time runs 8 times as fast (banner, intro, fades); the
                    title says so until the magazine first waits for the mouse
  F12               save a screenshot of the picture as seen, at 4:3 (PNG, in the pictures
                    folder or the current folder; its path is printed)
  Shift+F12         the same of the emulated display's own pixels (320x200 in the menus)
  Alt+Enter, F11    fullscreen on and off
  F2                the keyboard mode on and off (the title says so while it is on): the
                    arrow keys take the mouse pointer from choice to choice of the screen,
                    Enter or Space clicks, Escape goes back (the right button), Page Up and
                    Page Down turn an article's pages
  Dropping an issue file on the window starts the magazine afresh on it. After the magazine
  has ended, any other key or a click closes the window.
  "--" ends the options and the file: the arguments after it, joined by single blanks, form
  the DOS command tail; "/A" or "/a" at its start selects the plain intro (pelko -- /A).
)";
}

}  // namespace pelko::app
