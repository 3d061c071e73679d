#pragma once
// The program's general-purpose module. Every comparison, search, pattern
// test and replacement here ignores letter case. The member definitions are
// split by topic over GlobalX*.cpp.

#include <QFileDevice>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

class QByteArray;
class QSaveFile;
class QWidget;
class QFont;
class QLocale;

namespace GlobalX {

// ---- Text replacement and templates ---------------------------------------

QString ReplaceText(const QString& text, const QString& search, const QString& replacement);
QString ReplaceFirst(const QString& text, const QString& search, const QString& replacement);

// A template value that was left out: it is skipped and uses up no "@".
struct Missing {};

class FormatArg {
public:
    FormatArg(Missing) {}
    FormatArg(const QVariant& v) : m_value(v) {}
    FormatArg(const QString& v) : m_value(v) {}
    FormatArg(const char* v) : m_value(QString::fromUtf8(v)) {}
    FormatArg(int v) : m_value(v) {}
    FormatArg(long v) : m_value(static_cast<qlonglong>(v)) {}
    FormatArg(long long v) : m_value(v) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(float v) : m_value(v) {}
    FormatArg(bool v) : m_value(v) {}
    const std::optional<QVariant>& Value() const { return m_value; }

private:
    std::optional<QVariant> m_value;
};

// Each value given, in order, replaces the first "@" of the text built so
// far; values beyond the placeholders are dropped, placeholders beyond the
// values stay. A Null value is a conversion error (94).
QString FormatAtList(const QString& templ, std::initializer_list<FormatArg> values);

template <class... Values>
QString FormatAt(const QString& templ, const Values&... values)
{
    return FormatAtList(templ, {FormatArg(values)...});
}

// A value as the program writes it into text: numbers and dates in the
// user's format, Booleans as "True"/"False". Null raises error 94.
QString ValueText(const QVariant& value);
// The user's locale as numbers are turned into text for a person: the
// regional decimal separator and never a digit group separator, so that the
// text reads back as the same number and fits where a number is expected
// (SQL, file names, stored text). Every such conversion uses it.
QLocale NumberLocale();

// ---- Text and value helpers -----------------------------------------------

// The text before the first separator; "" when there is none.
QString TextBefore(const QString& text, const QString& separator);
// The text before the first separator; all of it when there is none.
QString TextBeforeOrAll(const QString& text, const QString& separator);
// Returns the text before the first separator and leaves the text after it
// in the variable; without a separator returns all of it and empties it.
QString PopToken(QString& text, const QString& separator);
// The line break of the program's messages, reports and files.
inline const QString kCrLf = QStringLiteral("\r\n");
// CR LF count times; "" for 0 or less.
QString NewLines(int16_t count);
QString RepeatText(const QString& text, int16_t count);
void AppendRepeat(QString& variable, const QString& text, int16_t count);
// Removes blanks only; other white space stays.
QString RemoveBlanks(const QString& text);
// The trimmed text without its leading zeros ("0" gives "").
QString StripLeadingZeros(const QString& text);
// Puts blanks in front until the text is as wide, printed in the font, as
// width digits: right-alignment of numbers in reports.
QString PadToWidth(const QString& text, int16_t width, const QFont& font);

// Lower-cases the text and upper-cases its first character that is not a
// word break; changes the variable and returns it.
QString CapitaliseFirst(QString& text);
// The words of a food's key as a person writes them, for a question read
// to a respondent: the blanks a key writes as "_" or "~" are blanks again,
// and every run of blanks is one, none at either end.
QString SpokenWords(const QString& text);
// Position (from 1) of the first character that is not a word break; -1.
int FirstWordCharPos(const QString& text);
// Upper-cases the first character and every one after a word break or a
// line break; the rest is lower-cased.
QString TitleCase(const QString& text);

// Replaces until nothing changes, so runs collapse (two blanks to one).
QString ReplaceUntilStable(const QString& text, const QString& search, const QString& replacement);
QString ReplaceChar(const QString& text, const QString& character, const QString& newCharacter);
// Every character not among the allowed ones becomes the replacement.
QString ReplaceChars(const QString& text, const QString& allowed, const QString& replacement);

QString NullToEmpty(const QVariant& value);
// The default for Null and ""; text that is no number raises 13.
int32_t NullToLong(const QVariant& value, int32_t defaultValue);
// The default for Null only; "" raises 13.
int16_t NullToInteger(const QVariant& value, int16_t defaultValue);
float NumericOrSingle(const QVariant& value, float defaultValue);
// Null for Null and for blank text, otherwise the trimmed text.
QVariant BlankToNull(const QVariant& value);
// The value as a Boolean, or the default when it cannot be one.
bool IfError(const QVariant& value, bool defaultValue);
int16_t BoolToInt(bool value);
// Only 1 is True (-1 is not).
bool ToVbBoolean(int16_t value);
QString BoolToYesNo(bool value);
int32_t ClampToZero(int32_t value);

// The element count of a list (or byte array) held in the variant; 0 for an
// empty one and for a value that is no list.
int ArrayCount(const QVariant& array);
// The last index; -1 when there is none or it passes 32767.
int16_t SafeUBound(const QVariant& array);

// ---- Identifiers, server paths and random values ---------------------------

// A food of a data source is named "<data-source id>:<food id>"; a document
// of the open database by its plain id.
QString MakeDataSourceFoodId(int32_t dataSourceId, int32_t foodId);
// Without ":" the data-source part is empty and the food part all of the key.
void SplitDataSourceFoodId(const QString& key, QString& dataSourcePart, QString& foodPart);
int32_t GetDataSourceIdPart(const QString& key);
int32_t GetFoodIdPart(const QString& key);
bool IsDataSourceFoodId(const QString& key);
bool IsPlainNumericId(const QString& key);

// "kvserver::<server>.<database>", the prefix in any case.
bool IsServerPath(const QString& path);
QString ParseServerPath(const QString& path);
// Raises 9 when the path has no database part.
QString GetServerPathDatabase(const QString& path);

int32_t RandomLong();
// The draws below start again from seed: a process that must repeat an
// earlier run change for change (the kill test's target) draws the same ids.
void SeedRandom(quint32 seed);
// 0 to n, both ends included.
int32_t RandomInt(int32_t n);
// length + 1 letters "a" to "z"; a negative length is 0 to 20.
QString RandomString(int32_t length);
// A new document id: at least 1024 and below 2143000000. Callers test that
// their table does not hold it yet.
int32_t NewRandomId();

// The keystroke filter of numeric cells (and of cells that take Yes/No or
// the trace words).
bool IsValidValueKey(int16_t keyCode, const QString& textSoFar, bool allowWords, bool allowTraceWords);
bool IsDigitOrBackspace(int16_t keyCode);

// An empty prefix or part is found in any text but the empty text.
bool StartsWith(const QString& text, const QString& prefix);
bool Contains(const QString& text, const QString& part);
int32_t MinLong(int32_t a, int32_t b);
int32_t MaxLong(int32_t a, int32_t b);
int16_t MinInt(int16_t a, int16_t b);
int16_t MaxInt(int16_t a, int16_t b);
int32_t NonNegative(int32_t n);
// 8-bit text of the Windows-1252 code page, ended by a 0 byte.
void BytesToString(const QByteArray& bytes, QString& text);
void BytesToStringN(const QByteArray& bytes, int32_t count, QString& text);
void StringToBytes(const QString& text, QByteArray& bytes);

// ---- Text comparison and word forms ----------------------------------------

inline bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// HTML spans ("UnchangedText", "DeletedText", "NewText") showing how the
// comma-separated new list differs from the old one.
QString DiffText(const QString& oldText, const QString& newText);
// Levenshtein distance, ignoring case. Texts beyond 32767 characters raise 6.
int16_t EditDistance(const QString& first, const QString& second);
// Whether EditDistance(first, second) <= limit, without working out a
// distance beyond the limit (a negative limit: never).
bool WithinEditDistance(const QString& first, const QString& second, int limit);
// English plural and singular of a food word.
QString Pluralise(const QString& word);
QString Singularise(const QString& word);
// The bit flags of a list of letter codes ("F R1, sp"); valid turns False
// for a code that is not known, the others still count.
int32_t NormaliseCodeList(const QString& codes, bool& valid);
// Shortens a path for display by putting ".." for its longest folder names.
QString NormalisePath(const QString& path, int32_t maxLength);
// One of "[{}!() ,-<>:°"; the empty text counts as one.
bool IsWordBreakChar(const QString& character);

// ---- Product title and version --------------------------------------------

QString GetProductString();
QString GetProductName();
QString GetAppTitle();
int GetVersionMajor();
int GetVersionMinor();
int GetVersionRevision();
QString GetTitleWithVersion();
QString GetVersionString();
QString GetVersionText();
void SetAppTitleEnv(const QString& title);
QString SubstituteProductName(const QString& text);

// ---- File and path helpers -------------------------------------------------
// Paths may use "\" or "/" (stored data keeps Windows-form paths); positions
// count from 1, 0 meaning not found. What these write uses "/".

// The path as file-system calls take it: every "\" turned into "/".
QString FileSystemPath(const QString& path);
// False for "" and for any path the file system rejects.
bool FileExists(const QString& path);
// Whether the program may write the file: the user may, and the file is not
// marked read-only (a write permission for its owner, its group or others),
// whoever runs the program; an administrator's right to write any file
// does not count.
bool IsWritableFile(const QString& path);
// What the path names when it is there but is no plain file ("a folder",
// "a named pipe", "a device", "a socket"), else "": a path a user gives is
// asked this before anything opens it, as opening a named pipe waits for a
// writer that never comes.
QString NonFileKind(const QString& path);
// The sentence a refusal of such a path gives: "<path> is a named pipe, not
// a <what>."
QString NotAFileSentence(const QString& path, const QString& kind, const QString& what);
// The permissions a file the program makes anew takes: read and write for
// everyone, less what the user's umask takes away.
QFileDevice::Permissions NewFilePermissions();
// Gives a file the program has just made (a copy of a template, say, which
// keeps its source's mode) the permissions of a new file.
void GiveNewFileAccess(const QString& path);
// Deletes read-only files too; a missing file is no error (others raise).
void DeleteFile(const QString& path);
QString GetFolderName(const QString& folderPath);
QString GetFileTitle(const QString& path);
int GetExtensionDotPos(const QString& path);
// Position of the last separator ("\" or "/").
int GetLastBackslashPos(const QString& path);
QString GetFileExtension(const QString& path);
// Without a final separator; "" for a bare file name.
QString GetFolderPart(const QString& path);
QString GetParentFolderPath(const QString& path);
QString MakeFilePath(const QString& folder, const QString& name, const QString& extension);
QString GetTempFileName();
QString GetTempFolder();
// There are no short names here: the file's own name and the folder's path.
QString GetShortFileName(const QString& path);
QString GetShortFolderPath(const QString& path);
QString GetMyDocumentsFolder(QWidget* owner);

// ---- Program folders and general settings --------------------------------

QString GetAppFolder();
// Puts the program folder elsewhere than beside the executable (empty: back
// beside it). Test programs, many of which run at once from one build folder,
// each take a folder of their own, so the files they place there never meet.
void SetAppFolder(const QString& folder);
// The folder of what the program ships, for the folder the executable lies
// in: that folder itself (one final separator dropped) when it holds the Data
// folder, as a build folder does; ../share/kalorvane beside it when that
// holds one, as an install under a prefix does; with "-ide" and neither, the
// development layout's "release" folder two levels up.
QString AppFolderFor(const QString& executableFolder);
QString GetDataFolder();
QString GetTemplatesFolder();
QString GetWord97PublisherFolder();
QString GetSharedAppFolder();
QString GetSharedDataFolder();
QString GetAutoSaveFolder();

QString GetDatabasePath();
void SetDatabasePath(const QString& path);
QString GetIDatabasePath();
void SetIDatabasePath(const QString& path);
QString GetDefaultFolderPath();
void SetDefaultFolderPath(const QString& path);
bool GetDoNotShowOpenDBDlgAtStart();
void SetDoNotShowOpenDBDlgAtStart(bool value);

QString GetProductUrl();
QString GetHomeUrl();
QString GetContactUrl();
QString GetDownloadUrl();
QString GetLatestBuildUrl();

// folder + "/" + name [+ "." + extension]; an empty folder gives "/" + name.
QString BuildFilePath(const QString& folder, const QString& name, const QString& extension);
// A UTF-8 text file in the folder, open for writing; on failure asks Retry
// or Cancel, and gives nullptr on Cancel. What is written replaces the file
// of that name only at commit(), all at once: a write that fails or is given
// up (the file dropped without commit) leaves the old file as it was. Each
// write goes straight to the disk, and a full disk may take part of one
// without an error: commit only when every write wrote all its bytes.
std::unique_ptr<QSaveFile> CreateTextFile(const QString& folder, const QString& fileName);

// ---- Message boxes and questions -----------------------------------------
// Every message the program shows goes through these: one shape (main
// instruction, explanation, whose blank lines part its paragraphs), wrapped
// at about 40 characters, the product title put in, and written to the
// trace. The box itself is the MessageService.

// Message styles: a button set (the lowest three bits) plus an icon.
namespace MsgStyle {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int ButtonMask = 7;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
// The second button is the default one (No of Yes/No).
constexpr int DefaultButton2 = 256;
}  // namespace MsgStyle

// Button results; None when the stress-test window stood in for the box.
namespace MsgResult {
constexpr int None = 0;
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace MsgResult

// An empty title means the application title.
void ShowInfo(const QString& text, const QString& title = QString());
void ShowWarning(const QString& text, const QString& title = QString());
void ShowError(const QString& text, const QString& title = QString());
void ShowErrorWithDetail(const QString& text, const QString& title, const QString& detail);
// True only for Yes; while the stress test runs, answers Yes without asking.
bool AskQuestion(const QString& text, const QString& title = QString(), bool withCancel = false);
// A Yes/No question whose Yes overwrites or writes many documents: Enter
// answers No, so a key pressed in haste does nothing.
bool AskQuestionNoByDefault(const QString& text, const QString& title = QString());
bool AskWarning(const QString& text, const QString& title = QString(), bool withCancel = false);
bool AskYesNoCancelIsYes(const QString& text, const QString& title = QString());
int AskYesNoCancel(const QString& text, const QString& title = QString());
int AskYesNoCancelPlain(const QString& text);
// True only for Retry.
bool AskRetry(const QString& text, const QString& title = QString(), const QString& detail = QString());

// Splits the text at its first blank line into main instruction and
// explanation, appends the detail, ends each paragraph with a full stop
// (not one that ends in a colon, nor a list) and shows it; returns the
// button result.
int ShowMessage(const QString& text, int style, const QString& title, const QString& detail);
// Flattens, wraps, joins and shows the main instruction and the
// explanation, each paragraph of the explanation by itself; a paragraph of
// several lines after one that ends in a colon is a list and keeps its
// lines, one an item.
int ShowMessageBox(const QString& mainInstruction, int style, const QString& title,
                   const QString& explanation);
// The text before and after the first occurrence of the separator (ignoring
// case); without one, all of the text is "before".
void SplitAtFirst(const QString& text, const QString& separator, QString& before, QString& after);
// Breaks a paragraph at the first blank from its 40th character on, then
// again 40 characters after each break; never splits a word.
QString WrapAtBlanks(const QString& text);

}  // namespace GlobalX

class QCheckBox;
class QColor;
class QObject;
class QWidget;
class WizardFrame;

namespace GlobalX {

// ---- Form styling and form helpers ------------------------------------------
// Windows name their parts the way these routines look for them:
// - a control "bottom" whose right and bottom edges end the client area;
// - a tab strip "Tabs" (a QTabWidget) and frames all named "TabFrames", each
//   frame's "Tag" property holding the caption of its tab and its "Index"
//   property its place in the array;
// - a label or text box named or tagged "MAININSTRUCTION" or
//   "SECONDARYINSTRUCTION" takes the instruction style; one tagged "LOCKFONT"
//   keeps the font it was designed with;
// - a command-link list offers its texts as the properties "MainInstructions"
//   and "SecondaryInstructions".
// "Tag" is a dynamic property (ControlInfo::Tag).
inline const QString kLockFont = QStringLiteral("LOCKFONT");
inline const QString kMainInstruction = QStringLiteral("MAININSTRUCTION");
inline const QString kSecondaryInstruction = QStringLiteral("SECONDARYINSTRUCTION");

// The background of tab pages while visual styles are active: RGB(250, 250, 250).
constexpr int32_t kLightPageColour = 250 + 250 * 256 + 250 * 65536;

// The product title in the caption and texts, the theme fonts, the size
// fitted to "bottom". Called by most windows when they load.
void ApplyFormStyle(QWidget* form);
// The tabbed dialogs' load: theme fonts, pages laid on the strip, size fitted.
void ArrangeForm(QWidget* form);
// The caption the desktop's title bar shows for the window: its title with
// the program's name after it (or the name alone).
QString TitleBarCaption(const QWidget* window);
// The width (pixels) a window needs for the desktop's title bar to show
// that caption whole, in the bar's bold, beside its icon and buttons.
int CaptionWidth(const QWidget* window);
// Widens the window, and its least width, to that.
void KeepCaptionWhole(QWidget* window);
// Shows the frames whose Tag is the selected tab's caption; raises error 730
// when the window lacks "Tabs" or "TabFrames".
void ShowTabFrame(QWidget* form);
void LayoutTabFrames(QWidget* form);
void ApplyThemeFonts(QWidget* form);

// Nested hourglass: shown until the outermost request ends; reset ends all.
void SetHourglass(QWidget* form, bool on, bool reset);
int16_t HourglassCount();
// Brackets long operations; changes nothing.
void SetBusyState(bool busy, bool unused);
// Whether the desktop's visual styles were active at start-up.
bool IsThemeActive();
void SetThemeActive(bool active);
// Loaded windows are the application's top-level windows, shown or hidden.
bool IsFormLoaded(const QString& name);
QWidget* GetLoadedForm(const QString& name);
// Selects the whole text of a line edit, text edit or editable combo box;
// other controls are left alone.
void SelectAllText(QObject* control);

// ---- Colours, fonts, file-dialog filters and form helpers --------------------
// A colour is red + 256 x green + 65536 x blue, each part 0 to 255. A value
// with a high byte (0x8000000F, -1...) is a system colour: it has no parts
// and colour arithmetic leaves it alone.

constexpr int32_t kBlack = 0;
constexpr int32_t kRed = 255;
constexpr int32_t kBlue = 255 * 65536;

int32_t RGB(int32_t red, int32_t green, int32_t blue);
// An invalid QColor for a system colour.
QColor ToQColor(int32_t colour);
int32_t FromQColor(const QColor& colour);
// Parts of a system colour are -1 and the flag is set.
void SplitRGB(int32_t colour, int32_t& red, int32_t& green, int32_t& blue, bool& isSystemColour);
int32_t GetRed(int32_t colour);
int32_t GetGreen(int32_t colour);
int32_t GetBlue(int32_t colour);
// Lighter (delta > 0) or darker: each part moved by delta, then clamped.
int32_t AdjustColor(int32_t colour, int32_t delta);
int32_t ClampedRGB(int32_t red, int32_t green, int32_t blue);
// Even rows take the grid's base colour, odd rows its alternate base colour.
int32_t GetBandedRowColor(const QWidget* grid, int16_t row);

// Gives the target the source's face and size, where they differ.
void CopyFont(QFont* target, const QFont* source);
// With visual styles active, gives the control the font's face; a grid
// (an item view) takes face and size for itself and every cell.
void ApplyFont(QWidget* control, const QFont* font);

// Bits of the file kinds offered by the open and save dialogs.
namespace FileKind {
constexpr int32_t AllDatabases = 1;
constexpr int32_t KalorvaneDatabase = 2;
constexpr int32_t MenuvaleDatabase = 4;
constexpr int32_t KalorvaneTemplate = 8;
constexpr int32_t MenuvaleTemplate = 16;
constexpr int32_t KalorvaneCabinet = 32;
constexpr int32_t AllFiles = 64;
constexpr int32_t AllTemplates = 128;
constexpr int32_t AccessDatabase = 256;
}  // namespace FileKind

// "Description|pattern|Description|pattern...": the entries of each kind
// set in turn, those the running product offers.
QString GetFileDialogFilter(int32_t kinds1, int32_t kinds2, int32_t kinds3, int32_t kinds4, int32_t kinds5,
                            int32_t kinds6);

// The shared wizard frame belongs to the controls; they register how to make it.
using WizardFactory = WizardFrame* (*)();
void SetWizardFactory(WizardFactory factory);
// Loads the frame and asks it for the page control of that type name; only
// one frame may be loaded at a time.
void LoadWizard(QWidget*& page, const QString& pageName);
void ShowWizard();
void UnloadWizard();

// The window that holds the control (a window is its own answer).
QWidget* GetParentForm(QObject* controlOrForm);
// Checked reads True; unchecked and greyed read False.
bool GetCheckBoxValue(const QCheckBox* checkBox);
void SetCheckBoxValue(QCheckBox* checkBox, bool value);
void HighlightText(QObject* control);
// The food-items grid always shows its Note heading.
bool IsNoteColumnHidden();

}  // namespace GlobalX
