#pragma once
// The temporary files of the safe writer. Each is created in the target's folder and is kept
// locked (flock) by its writer for as long as it lives: a temporary of ours that nobody locks
// was left by a writer that died (killed, or its machine stopped) and may go.
#include <string>

// The names the temporaries take: ".voxtrel-XXXXXX.tmp", whatever the target's name is.
bool IsTempFileName(const std::string& Name);

// A fresh locked file in Folder ("" for the current folder) with Mode. Where the file system
// allows, the file has no name at all (O_TMPFILE): a writer that dies leaves nothing behind,
// and NameTempFile gives it a name only when it is complete. Elsewhere it is created under a
// temporary name at once (Path set). Returns the descriptor, or -1 with errno set.
int CreateTempFile(const std::string& Folder, unsigned Mode, std::string& Path);

// Gives the unnamed file Fd a temporary name in Folder (Path set); 0 or the errno of the failure.
int NameTempFile(int Fd, const std::string& Folder, std::string& Path);

// Removes the temporaries of ours in Folder that no living writer holds; failures are ignored.
void RemoveStaleTempFiles(const std::string& Folder);
