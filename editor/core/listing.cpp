#include "editor/core/listing.h"

#include "editor/core/ini_reader.h"
#include "editor/core/prototype_file.h"
#include "platform/files.h"
#include "platform/int_text.h"
#include "platform/text_file.h"

#include <exception>

namespace editor {

std::vector<std::string> ScanPrototypes(const std::string& dataFolder)
{
    return platform::ScanFolder(dataFolder, kProtoMask);
}

int FileNumber(const std::string& fileName) { return platform::StrToInt(fileName.substr(0, 8)); }

std::string NameKey(int fileNumber) { return platform::IntToStr(platform::WrapMul(fileNumber, 100)); }

std::string PidText(int fileNumber) { return platform::IntToStr(platform::WrapAdd(fileNumber, kShownPidBase)); }

std::string TempFolder(const std::string& programFolder) { return platform::JoinPath(programFolder, "temp"); }

void BuildNameCache(const std::string& programFolder, const std::string& gameSubfolder)
{
    const std::string temp = TempFolder(programFolder);
    // A link or file standing in the folder's place is replaced, never followed; a failure
    // shows in the next step.
    platform::ForceRealDirectory(temp);
    // A link left under the cache's name is replaced, never written through.
    platform::TextWriter cache(platform::ByteFile::RemoveAndCreate(platform::JoinPath(temp, kNameCacheName)));
    const std::string dataFolder = programFolder + gameSubfolder;
    // Every name key is known before the INI is read, so that its one pass keeps only their values.
    // A name without a file number stops the listing where that file stands in the scan.
    std::vector<std::string> keys;
    std::exception_ptr unusableName;
    for (const std::string& name : ScanPrototypes(dataFolder)) {
        try {
            keys.push_back(NameKey(FileNumber(name)));
        } catch (...) {
            unusableName = std::current_exception();
            break;
        }
    }
    IniSectionReader names(dataFolder + kIniFileName, kIniSection, keys);
    for (const std::string& key : keys)
        cache.WriteLine(names.Value(key));
    if (unusableName)
        std::rethrow_exception(unusableName);
    cache.Close();
}

}  // namespace editor
