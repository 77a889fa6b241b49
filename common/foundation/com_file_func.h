#pragma once
// Static file and folder helpers: temporary and work-space folders,
// temporary file names, rescaling and converting pictures, copying,
// deleting and searching folder trees, relative paths and the parts of a
// file name, one value of an INI file. Failures are reported by the
// results (empty paths, false, 0); only GetValueFormINI shows a message.
// Folder walks never follow symbolic links: a link is copied or deleted as a
// link, so it can neither loop a walk nor lead a delete out of the tree.
// Entries are visited in the order of their names.
#include <filesystem>
#include <list>
#include <string>

class CComFileFunc {
public:
    // Counter of the temporary file names, increased before each one.
    static inline int m_nFileIndex = 0;

    // GBK (code page 936) text as UTF-8; null gives an empty text.
    static std::string GBKToUTF8(const char* text);

    // temp folder / name (a new braced GUID when the name is empty), created
    // when missing; returned even when it could not be created.
    static std::filesystem::path GetTempFolder(std::string name);
    // The user's data folder ($XDG_DATA_HOME, else ~/.local/share) followed
    // by Pevrel/WorkSpace, created when missing; empty when it cannot be.
    static std::filesystem::path GetWorkSpaceFolder();
    // GetWorkSpaceFolder() / name (a new braced GUID when the name is
    // empty), created when missing; empty when it cannot be or when there is
    // no work-space folder.
    static std::filesystem::path GetWorkSpaceChildFolder(std::string name);
    // A new name "3D_<counter in hex>.TMP" followed by the suffix, in this
    // process's own temp folder (SessionTempFolder); no file is created.
    static std::filesystem::path GetTempFileNameA(std::string suffix);

    // Writes the source picture scaled to width x height, without alpha, to
    // target in the format its extension names. False when the source
    // cannot be read, a size is not positive or the target not written.
    static bool AdjustImageSize(const std::filesystem::path& source, const std::filesystem::path& target,
                                int width, int height);
    // The source itself when it already has the wanted extension (letter
    // case ignored; empty means ".bmp"); else a copy in that format under a
    // new temporary name, or an empty path when it cannot be made.
    static std::filesystem::path TransformImageFormat(const std::filesystem::path& source,
                                                      std::string extension);

    // Copies the tree of source into target (created when missing),
    // replacing existing files. 1 when everything was copied, else 0; also 0
    // when target lies inside source.
    static int CopyDirectory(const std::filesystem::path& source, const std::filesystem::path& target);
    // Copies the file into the folder under its own name, replacing an
    // existing file. False for empty arguments or a missing file.
    static bool CopyFileToDirectory(const std::filesystem::path& file, const std::filesystem::path& folder);
    // Deletes the folder with everything in it, as far as possible; a
    // symbolic link given as the folder is removed itself.
    static void DeleteFolder(const std::filesystem::path& folder);

    // Appends the names of the folder's direct subfolders. Returns 1.
    static int FindContainFilePage(const std::filesystem::path& folder, std::list<std::string>& names);
    // Appends the titles (names without extension) of the folder's files
    // whose extension, with its dot, equals the given one without regard to
    // case; not recursive. Returns 1.
    static int FindContainFile(const std::filesystem::path& folder, const std::string& extension,
                               std::list<std::string>& titles);
    // Appends the full paths of every entry of the tree named *.kqp or *.kqa
    // (any case), each folder's content before the folder itself. Returns 1.
    static int FindAllKqpAndKqaFile(const std::filesystem::path& folder,
                                    std::list<std::filesystem::path>& paths);

    // The value of key in [section] of an INI file (GBK text, given and
    // returned as UTF-8), cut at 199 bytes; empty when the key is missing.
    // A missing file is said in a message box ("文件不存在!") and gives an
    // empty text too.
    static std::string GetValueFormINI(const std::filesystem::path& file, const std::string& section,
                                       const std::string& key);

    // The message box of a failed file operation: "[文件:<name>] 操作错误",
    // a line break, the text of the file-exception cause (1 to 14; nothing
    // for other codes) and the further text when there is one.
    static void FileErrorMsg(const std::string& fileName, int cause, const std::string* further);

    // path relative to the folder of baseFile, beginning with "." or "..";
    // the (normalised) path itself when there is no such relation.
    static std::filesystem::path GetRelativePath(const std::filesystem::path& path,
                                                 const std::filesystem::path& baseFile);
    // The relative path resolved against the folder of baseFile; a text
    // without any "." comes back unchanged.
    static std::filesystem::path CombineRelativePath(const std::filesystem::path& relative,
                                                     const std::filesystem::path& baseFile);

    // The file name cut before its last "."; empty when it has no ".".
    static std::string GetFileNameWithoutExt(const std::filesystem::path& path);
    // The file name from its last "." on, case kept; the whole file name
    // when it has no ".".
    static std::string GetFilePathExtension(const std::filesystem::path& path);
};
