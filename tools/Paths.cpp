// Paths of the files beside the program, and the database messages.

#include "tools/Filvaron.h"

#include "framework/DbException.h"
#include "framework/Format.h"
#include "framework/MessageBox.h"
#include "framework/ProgramFolder.h"
#include "framework/StringTable.h"
#include "tools/FixedText.h"

#include <cmath>

namespace {

// Joins the program folder and the file name held under string id, adding no separator between
// them.
std::string PathBesideProgram(unsigned id) {
    return fw::GetProgramFolder() + fw::LoadString(id);
}

// The database file name of a table-name id: the ids are grouped by database.
std::string DatabaseNameOfTable(unsigned tableNameId) {
    // Bounds are checked from the highest down, so an id takes the first range it reaches: 4500 is
    // below 4608 but at least 4480, giving string 4098. An id below 4224 names no database and
    // gives an empty text.
    if (tableNameId >= 4608)
        return fw::LoadString(4099);
    if (tableNameId >= 4480)
        return fw::LoadString(4098);
    if (tableNameId >= 4352)
        return fw::LoadString(4097);
    if (tableNameId >= 4224)
        return fw::LoadString(4096);
    return {};
}

} // namespace

// The path getters differ only in their string id, 4100 to 4105 in declaration order.
std::string DLLGetPathRegistGroup() {
    return PathBesideProgram(4100);
}
std::string DLLGetPathHTMLHelp() {
    return PathBesideProgram(4101);
}
std::string DLLGetPathREDAZID() {
    return PathBesideProgram(4102);
}
std::string DLLGetPathDURUREVE() {
    return PathBesideProgram(4103);
}
std::string DLLGetPathDIRORAVE() {
    return PathBesideProgram(4104);
}
std::string DLLGetPathZedezuzi() {
    return PathBesideProgram(4105);
}

// With engine error info, the box shows the description, the context, then the engine's error code
// in parentheses. Without it, the raw status code is split into its fields.
void DLLDispDaoException(const fw::CDbException* e, const std::string& context) {
    if (!e)
        return;
    if (e->m_pErrorInfo) {
        std::string text = fw::Format("%s %s (%ld)\n\n", e->m_pErrorInfo->m_strDescription.c_str(),
                                      context.c_str(), e->m_pErrorInfo->m_lErrorCode);
        fw::AppMessageBox(text, fw::mb::Ok | fw::mb::IconStop);
        return;
    }
    // The code is cut as low 16 bits, next 13 bits, then the top bit: 0x80040E14 gives 3604, 4 and
    // 1, and the whole is also printed signed.
    auto code = static_cast<uint32_t>(e->m_scode);
    std::string text =
        fw::Format("ERROR:CDaoException\n\n"
                   "SCODE_CODE      =%d\n"
                   "SCODE_FACILITY  =%d\n"
                   "SCODE_SEVERITY  =%d\n"
                   "ResultFromScode =%d\n",
                   static_cast<int>(code & 0xFFFF), static_cast<int>((code >> 16) & 0x1FFF),
                   static_cast<int>(code >> 31), static_cast<int>(e->m_scode));
    fw::AppMessageBox(text, fw::mb::Ok);
}

void DLLDispDatabaseOpenError(const fw::CDbException* e, const std::string& kind,
                              const std::string& path) {
    if (!e)
        return;
    // Without engine info, the raw-code box is shown with the path as its context.
    if (!e->m_pErrorInfo) {
        DLLDispDaoException(e, path);
        return;
    }
    // The database layer names the file after the engine's text; the message
    // names it once, where it says where the database is looked for.
    std::string engine = e->m_pErrorInfo->m_strDescription;
    // If the engine text ends in " (path)" with this exact path, that tail is cut so the path
    // appears only once, in the where-it-is-looked-for sentence.
    std::string named = " (" + path + ")";
    if (engine.size() >= named.size() &&
        engine.compare(engine.size() - named.size(), named.size(), named) == 0)
        engine.erase(engine.size() - named.size());
    // The caught exception is left as it is; the copy keeps the engine's error code, which is
    // printed right after the context ending "Database engine code".
    fw::CDbErrorInfo info = *e->m_pErrorInfo;
    info.m_strDescription = "The " + kind + " database cannot be opened: " + engine + ".";
    fw::CDbException told(std::move(info), e->m_scode);
    DLLDispDaoException(&told, "It is looked for at " + path +
                                   ", where reinstalling or rebuilding the program puts it. "
                                   "Database engine code");
}

namespace {
// A function-local static gives every collector and warning the same pointer; collectors chain
// through m_previous as a stack.
CDatabaseWarningCollector*& CurrentCollector() {
    static CDatabaseWarningCollector* current = nullptr;
    return current;
}
} // namespace

// Becomes current and remembers the outer one, so only the innermost collector receives warnings.
CDatabaseWarningCollector::CDatabaseWarningCollector() : m_previous(CurrentCollector()) {
    CurrentCollector() = this;
}

CDatabaseWarningCollector::~CDatabaseWarningCollector() {
    // Restores the outer collector, which holds only when collectors end in the reverse order of
    // their creation, as scoped objects do.
    CurrentCollector() = m_previous;
}

void DLLDispDatabaseWarning(unsigned tableNameId, const std::string& value) {
    std::string format = fw::LoadString(4737);
    std::string database = DatabaseNameOfTable(tableNameId);
    std::string table;
    fw::TryLoadString(tableNameId, table); // an unknown id names no table
    std::string text = fw::FormatStrings(format, {value, table, database});
    // With a collector alive the text is kept instead of shown, so no box appears.
    if (CDatabaseWarningCollector* collector = CurrentCollector()) {
        collector->m_warnings.push_back(std::move(text));
        return;
    }
    fw::AppMessageBox(text, fw::mb::Ok | fw::mb::IconInformation);
}

void DLLDispDatabaseWarning(unsigned tableNameId, double value) {
    // Written as the dialogs show a value (250, 0.5), not with six decimals
    // (250.000000); 1e308 in full would be 309 digits: such a value is
    // written short.
    const bool plain = value == 0.0 || (std::fabs(value) >= 1e-6 && std::fabs(value) < 1e15);
    DLLDispDatabaseWarning(tableNameId,
                           plain ? DLLGetTextByBeams(value, 0) : FormatGeneralDigits(value, 6));
}
