<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>corvane::AdvancedSearchView</name>
    <message>
        <source>Advanced Search</source>
        <translation>Advanced Search</translation>
    </message>
    <message>
        <source>Name List</source>
        <translation>Name List</translation>
    </message>
    <message>
        <source>Criteria</source>
        <translation>Criteria</translation>
    </message>
    <message>
        <source>Clear Search</source>
        <translation>Clear Search</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Show Only</source>
        <translation>Show Only</translation>
    </message>
    <message>
        <source>Show and Assign</source>
        <translation>Show and Assign</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Paste the names the client chose: from Pixieset, PhotoShelter, an email. Commas, spaces, quotes and extensions don't matter.</source>
        <translation>Paste the names the client chose: from Pixieset, PhotoShelter, an email. Commas, spaces, quotes and extensions don't matter.</translation>
    </message>
    <message>
        <source>Give the found photos</source>
        <translation>Give the found photos</translation>
    </message>
    <message>
        <source>Nothing, just show them</source>
        <translation>Nothing, just show them</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>e.g. RX100 or Sony</source>
        <translation>e.g. RX100 or Sony</translation>
    </message>
    <message>
        <source>e.g. 24-70</source>
        <translation>e.g. 24-70</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>From</source>
        <translation>From</translation>
    </message>
    <message>
        <source>To</source>
        <translation>To</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Focal length (mm)</source>
        <translation>Focal length (mm)</translation>
    </message>
    <message>
        <source>A photo without that detail doesn't pass. The details are read once, in the background.</source>
        <translation>A photo without that detail doesn't pass. The details are read once, in the background.</translation>
    </message>
    <message numerus="yes">
        <source>Found %Ln photos for 1 name</source>
        <translation>
            <numerusform>Found %Ln photo for 1 name</numerusform>
            <numerusform>Found %Ln photos for 1 name</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Found %Ln photos for %1 names</source>
        <translation>
            <numerusform>Found %Ln photo for %1 names</numerusform>
            <numerusform>Found %Ln photos for %1 names</numerusform>
        </translation>
    </message>
    <message>
        <source>Not in this folder (%1):</source>
        <translation>Not in this folder (%1):</translation>
    </message>
</context>
<context>
    <name>corvane::AlignTime</name>
    <message>
        <source>The two photos must come from two different cameras and both have a capture time.</source>
        <translation>The two photos must come from two different cameras and both have a capture time.</translation>
    </message>
</context>
<context>
    <name>corvane::AlignTimeDialogs</name>
    <message>
        <source>If the two photos were taken at the same moment, the other camera moves by the difference (%1). The photos and XMP files are not changed; Ctrl+Z undoes it.</source>
        <translation>If the two photos were taken at the same moment, the other camera moves by the difference (%1). The photos and XMP files are not changed; Ctrl+Z undoes it.</translation>
    </message>
    <message>
        <source>Align Time</source>
        <translation>Align Time</translation>
    </message>
    <message>
        <source>Which camera has the right time?</source>
        <translation>Which camera has the right time?</translation>
    </message>
    <message>
        <source>%1 is right</source>
        <translation>%1 is right</translation>
    </message>
    <message>
        <source>Camera Clocks</source>
        <translation>Camera Clocks</translation>
    </message>
</context>
<context>
    <name>corvane::BodyClock</name>
    <message>
        <source>The camera clock could not be saved in the camera table shared with Corvane Velisto. Nothing was changed.</source>
        <translation>The camera clock could not be saved in the camera table shared with Corvane Velisto. Nothing was changed.</translation>
    </message>
    <message>
        <source>Camera Clocks</source>
        <translation>Camera Clocks</translation>
    </message>
    <message>
        <source>Corvane Velisto is busy with the camera table you share with it, so the camera clock was not changed. Try again in a moment; if this keeps happening, quit Corvane Velisto first.</source>
        <translation>Corvane Velisto is busy with the camera table you share with it, so the camera clock was not changed. Try again in a moment; if this keeps happening, quit Corvane Velisto first.</translation>
    </message>
</context>
<context>
    <name>corvane::CameraBodiesSection</name>
    <message>
        <source>Camera Bodies</source>
        <translation>Camera Bodies</translation>
    </message>
    <message>
        <source>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified. Ctrl+Z undoes a reset.</source>
        <translation>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified. Ctrl+Z undoes a reset.</translation>
    </message>
    <message>
        <source>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time…</source>
        <translation>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time…</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Reset All</translation>
    </message>
</context>
<context>
    <name>corvane::CameraClocksView</name>
    <message>
        <source>Camera Clocks</source>
        <translation>Camera Clocks</translation>
    </message>
    <message>
        <source>Tessora looks for the same scene taken with different cameras and proposes how far apart their clocks are. Nothing changes until you accept it. Shared with Corvane Velisto; photos and XMP files are never modified.</source>
        <translation>Tessora looks for the same scene taken with different cameras and proposes how far apart their clocks are. Nothing changes until you accept it. Shared with Corvane Velisto; photos and XMP files are never modified.</translation>
    </message>
    <message>
        <source>Looking for the same scenes taken with different cameras…</source>
        <translation>Looking for the same scenes taken with different cameras…</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Proposed</source>
        <translation>Proposed</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmed</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>Confidence</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Only one camera in this folder: there is nothing to align.</source>
        <translation>Only one camera in this folder: there is nothing to align.</translation>
    </message>
    <message>
        <source>Reading capture times…</source>
        <translation>Reading capture times…</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos · reference</source>
        <translation>
            <numerusform>%Ln photo · reference</numerusform>
            <numerusform>%Ln photos · reference</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln photo</numerusform>
            <numerusform>%Ln photos</numerusform>
        </translation>
    </message>
    <message>
        <source>reference</source>
        <translation>reference</translation>
    </message>
    <message>
        <source>no proposal</source>
        <translation>no proposal</translation>
    </message>
    <message>
        <source>Accepted · Ctrl+Z undoes</source>
        <translation>Accepted · Ctrl+Z undoes</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Writes the proposed offset in the camera table shared with Corvane Velisto. Ctrl+Z undoes it.</source>
        <translation>Writes the proposed offset in the camera table shared with Corvane Velisto. Ctrl+Z undoes it.</translation>
    </message>
    <message>
        <source>Correct…</source>
        <translation>Correct…</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>Hides the notice for this camera in this folder.</source>
        <translation>Hides the notice for this camera in this folder.</translation>
    </message>
    <message>
        <source>Check on the camera if it matches.</source>
        <translation>Check on the camera if it matches.</translation>
    </message>
    <message>
        <source>Other possibilities: %1</source>
        <translation>Other possibilities: %1</translation>
    </message>
    <message>
        <source>Are these two photos the same moment?</source>
        <translation>Are these two photos the same moment?</translation>
    </message>
</context>
<context>
    <name>corvane::ClockProposalModel</name>
    <message>
        <source>by hand</source>
        <translation>by hand</translation>
    </message>
    <message>
        <source>proposed</source>
        <translation>proposed</translation>
    </message>
    <message>
        <source>from Velisto</source>
        <translation>from Velisto</translation>
    </message>
    <message>
        <source>low</source>
        <translation>low</translation>
    </message>
    <message>
        <source>medium</source>
        <translation>medium</translation>
    </message>
    <message>
        <source>high</source>
        <translation>high</translation>
    </message>
    <message>
        <source>%1 seems %2%3 behind %4: %5.</source>
        <translation>%1 seems %2%3 behind %4: %5.</translation>
    </message>
    <message>
        <source>%1 seems %2%3 ahead of %4: %5.</source>
        <translation>%1 seems %2%3 ahead of %4: %5.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 h 30 min</source>
        <translation>%1 h 30 min</translation>
    </message>
    <message>
        <source>%1 looks like the time zone, %2 the clock</source>
        <translation>%1 looks like the time zone, %2 the clock</translation>
    </message>
    <message>
        <source>%1 looks like the time zone, the clock is right</source>
        <translation>%1 looks like the time zone, the clock is right</translation>
    </message>
    <message>
        <source>no time zone, %1 the clock</source>
        <translation>no time zone, %1 the clock</translation>
    </message>
</context>
<context>
    <name>corvane::CorrectClockView</name>
    <message>
        <source>Correct Clock</source>
        <translation>Correct Clock</translation>
    </message>
    <message>
        <source>Correct the clock of %1</source>
        <translation>Correct the clock of %1</translation>
    </message>
    <message>
        <source>The camera is</source>
        <translation>The camera is</translation>
    </message>
    <message>
        <source>behind</source>
        <translation>behind</translation>
    </message>
    <message>
        <source>ahead</source>
        <translation>ahead</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Check on the camera if it matches: compare its clock with your phone. The photos and XMP files are not changed; Ctrl+Z undoes it.</source>
        <translation>Check on the camera if it matches: compare its clock with your phone. The photos and XMP files are not changed; Ctrl+Z undoes it.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Apply</translation>
    </message>
</context>
<context>
    <name>corvane::CullController</name>
    <message>
        <source>Viewed %1 of %2, kept %3, rejected %4</source>
        <translation>Viewed %1 of %2, kept %3, rejected %4</translation>
    </message>
    <message>
        <source>Counted by file: the RAW and the JPEG of a pair count as two. The rejects question counts the pair as one photo.</source>
        <translation>Counted by file: the RAW and the JPEG of a pair count as two. The rejects question counts the pair as one photo.</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardFoldersSection</name>
    <message>
        <source>Rejected Photos When Closing</source>
        <translation>Rejected Photos When Closing</translation>
    </message>
    <message>
        <source>Move to _Scartate</source>
        <translation>Move to _Scartate</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Leave Them</source>
        <translation>Leave Them</translation>
    </message>
    <message>
        <source>When you close a folder with rejected photos, Corvane Tessora asks what to do with them. The folders where you chose “Remember for this folder” appear here.</source>
        <translation>When you close a folder with rejected photos, Corvane Tessora asks what to do with them. The folders where you chose “Remember for this folder” appear here.</translation>
    </message>
    <message>
        <source>Ask Each Time</source>
        <translation>Ask Each Time</translation>
    </message>
    <message>
        <source>Photos are only ever moved to the _Scartate folder or to the Trash, never deleted. Ctrl+Z or Photo › Restore Moved Rejects brings them back.</source>
        <translation>Photos are only ever moved to the _Scartate folder or to the Trash, never deleted. Ctrl+Z or Photo › Restore Moved Rejects brings them back.</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardModel</name>
    <message>
        <source>Some photos could not be moved</source>
        <translation>Some photos could not be moved</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos stay where they are, nothing was lost. %1: %2</source>
        <translation>
            <numerusform>%Ln photo stays where it is, nothing was lost. %1: %2</numerusform>
            <numerusform>%Ln photos stay where they are, nothing was lost. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos could not be moved.</source>
        <translation>
            <numerusform>%Ln photo could not be moved.</numerusform>
            <numerusform>%Ln photos could not be moved.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files stay set aside and come back with Photo › Restore Moved Rejects; nothing was lost.</source>
        <translation>
            <numerusform>%Ln file stays set aside and comes back with Photo › Restore Moved Rejects; nothing was lost.</numerusform>
            <numerusform>%Ln files stay set aside and come back with Photo › Restore Moved Rejects; nothing was lost.</numerusform>
        </translation>
    </message>
    <message>
        <source>An XMP file was in the way</source>
        <translation>An XMP file was in the way</translation>
    </message>
    <message numerus="yes">
        <source>%Ln XMP files that appeared in the meantime were kept with a new name, next to the ones that came back. %1: nothing was overwritten.</source>
        <translation>
            <numerusform>%Ln XMP file that appeared in the meantime was kept with a new name, next to the ones that came back. %1: nothing was overwritten.</numerusform>
            <numerusform>%Ln XMP files that appeared in the meantime were kept with a new name, next to the ones that came back. %1: nothing was overwritten.</numerusform>
        </translation>
    </message>
    <message>
        <source>The moves could not be recorded</source>
        <translation>The moves could not be recorded</translation>
    </message>
    <message>
        <source>The photos were moved, but the record that brings them back after a restart could not be written (%1). Undo still brings them back now; after a restart, Restore Moved Rejects will not find them.</source>
        <translation>The photos were moved, but the record that brings them back after a restart could not be written (%1). Undo still brings them back now; after a restart, Restore Moved Rejects will not find them.</translation>
    </message>
    <message>
        <source>Some photos could not be brought back</source>
        <translation>Some photos could not be brought back</translation>
    </message>
    <message numerus="yes">
        <source>%Ln files stay where they were set aside, in _Scartate or in the Trash; Photo › Restore Moved Rejects tries them again. %1: %2</source>
        <translation>
            <numerusform>%Ln file stays where it was set aside, in _Scartate or in the Trash; Photo › Restore Moved Rejects tries it again. %1: %2</numerusform>
            <numerusform>%Ln files stay where they were set aside, in _Scartate or in the Trash; Photo › Restore Moved Rejects tries them again. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files are no longer where they were set aside, in _Scartate or in the Trash, and cannot be brought back. %1: %2</source>
        <translation>
            <numerusform>%Ln file is no longer where it was set aside, in _Scartate or in the Trash, and cannot be brought back. %1: %2</numerusform>
            <numerusform>%Ln files are no longer where they were set aside, in _Scartate or in the Trash, and cannot be brought back. %1: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln files were changed since they were set aside and stay there, in _Scartate or in the Trash; move them back by hand if you want them. %1: %2</source>
        <translation>
            <numerusform>%Ln file was changed since it was set aside and stays there, in _Scartate or in the Trash; move it back by hand if you want it. %1: %2</numerusform>
            <numerusform>%Ln files were changed since they were set aside and stay there, in _Scartate or in the Trash; move them back by hand if you want them. %1: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>“%1”: no longer where it was set aside</source>
        <translation>“%1”: no longer where it was set aside</translation>
    </message>
    <message>
        <source>“%1”: changed since it was set aside</source>
        <translation>“%1”: changed since it was set aside</translation>
    </message>
    <message>
        <source>“%1”: cannot be reached; its disk may not be connected</source>
        <translation>“%1”: cannot be reached; its disk may not be connected</translation>
    </message>
</context>
<context>
    <name>corvane::DiscardQuestion</name>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1”. Set them aside?</source>
        <translation>
            <numerusform>There is %Ln rejected photo in “%1”. Set it aside?</numerusform>
            <numerusform>There are %Ln rejected photos in “%1”. Set them aside?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 files, RAW+JPEG twins included). Set them aside?</source>
        <translation>
            <numerusform>There is %Ln rejected photo in “%1” (%2 files, RAW+JPEG twins included). Set it aside?</numerusform>
            <numerusform>There are %Ln rejected photos in “%1” (%2 files, RAW+JPEG twins included). Set them aside?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo). Set them aside?</source>
        <translation>
            <numerusform>There is %Ln rejected photo in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo). Set it aside?</numerusform>
            <numerusform>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo). Set them aside?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo; %3 files with their twins). Set them aside?</source>
        <translation>
            <numerusform>There is %Ln rejected photo in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo; %3 files with their twins). Set it aside?</numerusform>
            <numerusform>There are %Ln rejected photos in “%1” (%2 rejected files, a RAW+JPEG pair counted as one photo; %3 files with their twins). Set them aside?</numerusform>
        </translation>
    </message>
    <message>
        <source>Move to _Scartate</source>
        <translation>Move to _Scartate</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>Move to Trash</translation>
    </message>
    <message>
        <source>Leave Them</source>
        <translation>Leave Them</translation>
    </message>
    <message numerus="yes">
        <source>They go into the _Scartate folder next to the photos, or into the Trash, together with their RAW+JPEG twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings them back. Nothing is ever deleted for good.</source>
        <translation>
            <numerusform>It goes into the _Scartate folder next to the photos, or into the Trash, together with its RAW+JPEG twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings it back. Nothing is ever deleted for good.</numerusform>
            <numerusform>They go into the _Scartate folder next to the photos, or into the Trash, together with their RAW+JPEG twins and XMP files. Ctrl+Z or Photo › Restore Moved Rejects brings them back. Nothing is ever deleted for good.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln of them don’t say which file they were (rejected with an earlier version of Tessora, or read from an XMP): check that they are the photos you rejected.</source>
        <translation>
            <numerusform>%Ln of them doesn’t say which file it was (rejected with an earlier version of Tessora, or read from an XMP): check that it is the photo you rejected.</numerusform>
            <numerusform>%Ln of them don’t say which file they were (rejected with an earlier version of Tessora, or read from an XMP): check that they are the photos you rejected.</numerusform>
        </translation>
    </message>
    <message>
        <source>It doesn’t say which file it was (rejected with an earlier version of Tessora, or read from an XMP): check that it is the photo you rejected.</source>
        <translation>It doesn’t say which file it was (rejected with an earlier version of Tessora, or read from an XMP): check that it is the photo you rejected.</translation>
    </message>
    <message>
        <source>Remember for this folder</source>
        <translation>Remember for this folder</translation>
    </message>
</context>
<context>
    <name>corvane::FilterControl</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Photos shown, of all the photos in the folder</source>
        <translation>Photos shown, of all the photos in the folder</translation>
    </message>
    <message>
        <source>Advanced search is on: criteria or a name list (Ctrl+F)</source>
        <translation>Advanced search is on: criteria or a name list (Ctrl+F)</translation>
    </message>
    <message>
        <source>Reading the photo details for the search</source>
        <translation>Reading the photo details for the search</translation>
    </message>
    <message>
        <source>Turn the filter on or off (Ctrl+L)</source>
        <translation>Turn the filter on or off (Ctrl+L)</translation>
    </message>
    <message>
        <source>No stars</source>
        <translation>No stars</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n star</numerusform>
            <numerusform>%n stars</numerusform>
        </translation>
    </message>
    <message>
        <source>No color</source>
        <translation>No color</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Picks</translation>
    </message>
    <message>
        <source>Unflagged</source>
        <translation>Unflagged</translation>
    </message>
    <message>
        <source>Rejects</source>
        <translation>Rejects</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Clear Filter</translation>
    </message>
</context>
<context>
    <name>corvane::FolderMessageView</name>
    <message>
        <source>The photos are in subfolders</source>
        <translation>The photos are in subfolders</translation>
    </message>
    <message>
        <source>Open one, or show the photos of all of them together.</source>
        <translation>Open one, or show the photos of all of them together.</translation>
    </message>
    <message>
        <source>Shows the photos of all the subfolders in this tab</source>
        <translation>Shows the photos of all the subfolders in this tab</translation>
    </message>
    <message>
        <source>No photos in %1</source>
        <translation>No photos in %1</translation>
    </message>
    <message>
        <source>Choose another folder with File › Open Folder…</source>
        <translation>Choose another folder with File › Open Folder…</translation>
    </message>
    <message>
        <source>This photo can&apos;t be read</source>
        <translation>This photo can&apos;t be read</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Use the arrows to go on.</source>
        <translation>%1 may be damaged or still being copied. Use the arrows to go on.</translation>
    </message>
    <message>
        <source>This photo is no longer in its folder</source>
        <translation>This photo is no longer in its folder</translation>
    </message>
    <message>
        <source>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</source>
        <translation>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</translation>
    </message>
    <message>
        <source>The folder is no longer available</source>
        <translation>The folder is no longer available</translation>
    </message>
    <message>
        <source>Is the card or disk still connected? %1</source>
        <translation>Is the card or disk still connected? %1</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>Show All (%1)</source>
        <translation>Show All (%1)</translation>
    </message>
    <message>
        <source>Show All</source>
        <translation>Show All</translation>
    </message>
</context>
<context>
    <name>corvane::HistogramView</name>
    <message>
        <source>No preview</source>
        <translation>No preview</translation>
    </message>
    <message>
        <source>No preview yet</source>
        <translation>No preview yet</translation>
    </message>
    <message>
        <source>Shadows %1</source>
        <translation>Shadows %1</translation>
    </message>
    <message>
        <source>Highlights %1</source>
        <translation>Highlights %1</translation>
    </message>
</context>
<context>
    <name>corvane::InspectorRow</name>
    <message>
        <source>Taken</source>
        <translation>Taken</translation>
    </message>
    <message>
        <source>Shutter</source>
        <translation>Shutter</translation>
    </message>
    <message>
        <source>Aperture</source>
        <translation>Aperture</translation>
    </message>
    <message>
        <source>ISO</source>
        <translation>ISO</translation>
    </message>
    <message>
        <source>Exposure compensation</source>
        <translation>Exposure compensation</translation>
    </message>
    <message>
        <source>Focal length</source>
        <translation>Focal length</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Metering</source>
        <translation>Metering</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>White balance</source>
        <translation>White balance</translation>
    </message>
    <message>
        <source>Corrected time</source>
        <translation>Corrected time</translation>
    </message>
    <message>
        <source>Clock offset</source>
        <translation>Clock offset</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>Lens</source>
        <translation>Lens</translation>
    </message>
    <message>
        <source>Lens serial number</source>
        <translation>Lens serial number</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>File size</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Color profile</source>
        <translation>Color profile</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Altitude</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Caption</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>Author</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Keywords</translation>
    </message>
    <message>
        <source>City</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Normal program</source>
        <translation>Normal program</translation>
    </message>
    <message>
        <source>Aperture priority</source>
        <translation>Aperture priority</translation>
    </message>
    <message>
        <source>Shutter priority</source>
        <translation>Shutter priority</translation>
    </message>
    <message>
        <source>Creative</source>
        <translation>Creative</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Average</translation>
    </message>
    <message>
        <source>Center-weighted</source>
        <translation>Center-weighted</translation>
    </message>
    <message>
        <source>Spot</source>
        <translation>Spot</translation>
    </message>
    <message>
        <source>Multi-spot</source>
        <translation>Multi-spot</translation>
    </message>
    <message>
        <source>Multi-segment</source>
        <translation>Multi-segment</translation>
    </message>
    <message>
        <source>Partial</source>
        <translation>Partial</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Rotated 180°</source>
        <translation>Rotated 180°</translation>
    </message>
    <message>
        <source>Rotated 90° right</source>
        <translation>Rotated 90° right</translation>
    </message>
    <message>
        <source>Rotated 90° left</source>
        <translation>Rotated 90° left</translation>
    </message>
    <message>
        <source>Mirrored</source>
        <translation>Mirrored</translation>
    </message>
    <message>
        <source>Fired</source>
        <translation>Fired</translation>
    </message>
    <message>
        <source>Did not fire</source>
        <translation>Did not fire</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>%1 compared to the camera's clock</source>
        <translation>%1 compared to the camera's clock</translation>
    </message>
</context>
<context>
    <name>corvane::InspectorView</name>
    <message>
        <source>No photo selected</source>
        <translation>No photo selected</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>Shooting</source>
        <translation>Shooting</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>IPTC</source>
        <translation>IPTC</translation>
    </message>
    <message>
        <source>Open in Maps</source>
        <translation>Open in Maps</translation>
    </message>
    <message>
        <source>All Metadata</source>
        <translation>All Metadata</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Open a photo to zoom</source>
        <translation>Open a photo to zoom</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n star</numerusform>
            <numerusform>%n stars</numerusform>
        </translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Unflagged</source>
        <translation>Unflagged</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>%1 photos selected</source>
        <translation>%1 photos selected</translation>
    </message>
    <message>
        <source>No map application or web browser opened the place.</source>
        <translation>No map application or web browser opened the place.</translation>
    </message>
    <message>
        <source>Copy the address below into a web browser to see the place on a map.</source>
        <translation>Copy the address below into a web browser to see the place on a map.</translation>
    </message>
</context>
<context>
    <name>corvane::GuideBook</name>
    <message>
        <source>Corvane Tessora is for choosing the photos of a shoot, fast. You look at them one by one and give them stars, colors, picks and rejects; the marks go into the XMP files that Lightroom, darktable and digiKam read, and the photos themselves are never changed.</source>
        <translation>Corvane Tessora is for choosing the photos of a shoot, fast. You look at them one by one and give them stars, colors, picks and rejects; the marks go into the XMP files that Lightroom, darktable and digiKam read, and the photos themselves are never changed.</translation>
    </message>
    <message>
        <source>**Open the folder.** Click it in the sidebar, drag it onto the window or choose File › **Open Folder…** (%1). A memory card works too, before you import.</source>
        <translation>**Open the folder.** Click it in the sidebar, drag it onto the window or choose File › **Open Folder…** (%1). A memory card works too, before you import.</translation>
    </message>
    <message>
        <source>**Look.** The grid shows every photo. Space or Return opens the selected one big; the arrows go to the next.</source>
        <translation>**Look.** The grid shows every photo. Space or Return opens the selected one big; the arrows go to the next.</translation>
    </message>
    <message>
        <source>**Rate.** 1–5 for stars, 6–9 for colors, P to pick, X to reject. Hold Shift to rate and move on in one go.</source>
        <translation>**Rate.** 1–5 for stars, 6–9 for colors, P to pick, X to reject. Hold Shift to rate and move on in one go.</translation>
    </message>
    <message>
        <source>**Go on in your catalog.** The marks of the RAW files are already in their XMP sidecars: import the folder, or drag the photos you want out of the grid.</source>
        <translation>**Go on in your catalog.** The marks of the RAW files are already in their XMP sidecars: import the folder, or drag the photos you want out of the grid.</translation>
    </message>
    <message>
        <source>Esc always goes back one level, from the photo to the grid, and never closes anything. %1 undoes every rating.</source>
        <translation>Esc always goes back one level, from the photo to the grid, and never closes anything. %1 undoes every rating.</translation>
    </message>
    <message>
        <source>A folder open in the grid, with its parts numbered.</source>
        <translation>A folder open in the grid, with its parts numbered.</translation>
    </message>
    <message>
        <source>GuideWindow-en</source>
        <translation>GuideWindow-en</translation>
    </message>
    <message>
        <source>**Sidebar.** Quick search at the top, then your disks and memory cards with their folders, and your favorites.</source>
        <translation>**Sidebar.** Quick search at the top, then your disks and memory cards with their folders, and your favorites.</translation>
    </message>
    <message>
        <source>**Sort and filter.** On the left the order of the photos, on the right the filter by stars, colors, picks and rejects.</source>
        <translation>**Sort and filter.** On the left the order of the photos, on the right the filter by stars, colors, picks and rejects.</translation>
    </message>
    <message>
        <source>**Tabs.** One per open folder, with how many photos it has. **+** opens another one.</source>
        <translation>**Tabs.** One per open folder, with how many photos it has. **+** opens another one.</translation>
    </message>
    <message>
        <source>**Grid.** The thumbnails with their marks underneath. The photo opens big in the same place.</source>
        <translation>**Grid.** The thumbnails with their marks underneath. The photo opens big in the same place.</translation>
    </message>
    <message>
        <source>**Bottom bar.** The counter, the state of the XMP files and the size of the thumbnails.</source>
        <translation>**Bottom bar.** The counter, the state of the XMP files and the size of the thumbnails.</translation>
    </message>
    <message>
        <source>**Inspector.** The active photo: zoom, histogram, rating and all its details (%1).</source>
        <translation>**Inspector.** The active photo: zoom, histogram, rating and all its details (%1).</translation>
    </message>
    <message>
        <source>**Toolbar.** The guide and the button that shows or hides the inspector.</source>
        <translation>**Toolbar.** The guide and the button that shows or hides the inspector.</translation>
    </message>
    <message>
        <source>Under **Disks** are this computer, external and network disks and memory cards. The arrow shows a folder&apos;s subfolders; a click on the folder (or Return) opens it.</source>
        <translation>Under **Disks** are this computer, external and network disks and memory cards. The arrow shows a folder&apos;s subfolders; a click on the folder (or Return) opens it.</translation>
    </message>
    <message>
        <source>A memory card appears as soon as you insert it, already unfolded, and disappears when you eject it.</source>
        <translation>A memory card appears as soon as you insert it, already unfolded, and disappears when you eject it.</translation>
    </message>
    <message>
        <source>**Favorites:** drag the folders you use most here, and drag them again to change their order. A right-click on any folder offers **Add to Favorites**, **Remove from Favorites** and **Show in File Manager**.</source>
        <translation>**Favorites:** drag the folders you use most here, and drag them again to change their order. A right-click on any folder offers **Add to Favorites**, **Remove from Favorites** and **Show in File Manager**.</translation>
    </message>
    <message>
        <source>Drag a folder or a photo onto the start screen, or open it from the file manager with Open With › Corvane Tessora. A photo opens its whole folder, on that photo.</source>
        <translation>Drag a folder or a photo onto the start screen, or open it from the file manager with Open With › Corvane Tessora. A photo opens its whole folder, on that photo.</translation>
    </message>
    <message>
        <source>With no tab open, the start screen shows the last folders, with how many photos each has.</source>
        <translation>With no tab open, the start screen shows the last folders, with how many photos each has.</translation>
    </message>
    <message>
        <source>Tabs</source>
        <translation>Tabs</translation>
    </message>
    <message>
        <source>Every folder opens in its own tab, and the tabs come back when you reopen the app. Opening a folder that is already open goes to its tab. Drag the tabs to reorder them; %1 and %2 move between them, %3 to %4 jump to one (%4 is always the last).</source>
        <translation>Every folder opens in its own tab, and the tabs come back when you reopen the app. Opening a folder that is already open goes to its tab. Drag the tabs to reorder them; %1 and %2 move between them, %3 to %4 jump to one (%4 is always the last).</translation>
    </message>
    <message>
        <source>Levels</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>Inside a tab there are two levels, the **grid** and the **photo**. Space, Return or a double click go down to the photo; **Esc** goes back up one level at a time (from 100% to the fitted photo, from the photo to the grid). In the grid Esc does nothing, so a folder is never closed by mistake.</source>
        <translation>Inside a tab there are two levels, the **grid** and the **photo**. Space, Return or a double click go down to the photo; **Esc** goes back up one level at a time (from 100% to the fitted photo, from the photo to the grid). In the grid Esc does nothing, so a folder is never closed by mistake.</translation>
    </message>
    <message>
        <source>File › **Close Tab** (%1) goes back to the grid from the photo, and closes the tab from the grid. In the photo, the folder name at the top also goes back to the grid.</source>
        <translation>File › **Close Tab** (%1) goes back to the grid from the photo, and closes the tab from the grid. In the photo, the folder name at the top also goes back to the grid.</translation>
    </message>
    <message>
        <source>Subfolders</source>
        <translation>Subfolders</translation>
    </message>
    <message>
        <source>When the photos are in subfolders the app says so and offers **Show All**: the photos of every subfolder in one grid. View › **Include Subfolders** turns it on and off for the tab; the _Scartate folder is never included.</source>
        <translation>When the photos are in subfolders the app says so and offers **Show All**: the photos of every subfolder in one grid. View › **Include Subfolders** turns it on and off for the tab; the _Scartate folder is never included.</translation>
    </message>
    <message>
        <source>The grid shows the folder&apos;s photos as they came off the card: RAW, JPEG, HEIC, TIFF and PNG. The RAW and the JPEG of one shot sit side by side, the RAW first.</source>
        <translation>The grid shows the folder&apos;s photos as they came off the card: RAW, JPEG, HEIC, TIFF and PNG. The RAW and the JPEG of one shot sit side by side, the RAW first.</translation>
    </message>
    <message>
        <source>**Arrows** move the selection. Shift with an arrow, Shift-click and Ctrl-click select several photos, %1 all of them; Home, End, Page Up and Page Down work too.</source>
        <translation>**Arrows** move the selection. Shift with an arrow, Shift-click and Ctrl-click select several photos, %1 all of them; Home, End, Page Up and Page Down work too.</translation>
    </message>
    <message>
        <source>**Space**, **Return** or a double click open the selected photo big.</source>
        <translation>**Space**, **Return** or a double click open the selected photo big.</translation>
    </message>
    <message>
        <source>**Thumbnail size:** the slider at the bottom right, or View › **Larger Thumbnails** (%1) and **Smaller Thumbnails** (%2).</source>
        <translation>**Thumbnail size:** the slider at the bottom right, or View › **Larger Thumbnails** (%1) and **Smaller Thumbnails** (%2).</translation>
    </message>
    <message>
        <source>Under each thumbnail are the file name and the marks. A rejected photo is dimmed, with a red cross.</source>
        <translation>Under each thumbnail are the file name and the marks. A rejected photo is dimmed, with a red cross.</translation>
    </message>
    <message>
        <source>**Right-click** a photo for the same commands as the Photo menu: stars, colors, pick, reject and stacks.</source>
        <translation>**Right-click** a photo for the same commands as the Photo menu: stars, colors, pick, reject and stacks.</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>The **Sort** menu at the top left (also View › **Sort By**) orders the tab&apos;s photos by Capture Time, File Name, Modification Date, Camera Body, Rating or File Type, ascending or descending. Every tab remembers its own. Capture time is the default, corrected with each camera&apos;s clock (see **Shooting time and camera clocks**).</source>
        <translation>The **Sort** menu at the top left (also View › **Sort By**) orders the tab&apos;s photos by Capture Time, File Name, Modification Date, Camera Body, Rating or File Type, ascending or descending. Every tab remembers its own. Capture time is the default, corrected with each camera&apos;s clock (see **Shooting time and camera clocks**).</translation>
    </message>
    <message>
        <source>Dragging photos out</source>
        <translation>Dragging photos out</translation>
    </message>
    <message>
        <source>Drag the selected photos to the file manager, the desktop, an image editor or your catalog&apos;s import window. They are always copied, never moved, and every RAW takes its XMP sidecar along.</source>
        <translation>Drag the selected photos to the file manager, the desktop, an image editor or your catalog&apos;s import window. They are always copied, never moved, and every RAW takes its XMP sidecar along.</translation>
    </message>
    <message>
        <source>The photo big, fitted to the window. The arrows go to the previous photo (← ↑) and the next one (→ ↓), and the grid follows. The marks are always visible at the bottom centre.</source>
        <translation>The photo big, fitted to the window. The arrows go to the previous photo (← ↑) and the next one (→ ↓), and the grid follows. The marks are always visible at the bottom centre.</translation>
    </message>
    <message>
        <source>Zooming</source>
        <translation>Zooming</translation>
    </message>
    <message>
        <source>**Z:** the photo at 100% (one photo pixel per screen pixel) inside the window. Drag to move around; the arrows stay at 100%. Z again, or Esc, goes back to **Fit**.</source>
        <translation>**Z:** the photo at 100% (one photo pixel per screen pixel) inside the window. Drag to move around; the arrows stay at 100%. Z again, or Esc, goes back to **Fit**.</translation>
    </message>
    <message>
        <source>**Shift+Z:** the zoom chosen in the menu at the bottom left: Fit, 25%, 50%, 100%, 200% or 400%.</source>
        <translation>**Shift+Z:** the zoom chosen in the menu at the bottom left: Fit, 25%, 50%, 100%, 200% or 400%.</translation>
    </message>
    <message>
        <source>**Space (hold):** the same zoom while you hold it; let go and you&apos;re back.</source>
        <translation>**Space (hold):** the same zoom while you hold it; let go and you&apos;re back.</translation>
    </message>
    <message>
        <source>**Click and hold:** a loupe at 100% under the pointer.</source>
        <translation>**Click and hold:** a loupe at 100% under the pointer.</translation>
    </message>
    <message>
        <source>**Pinch** on the touchpad, or the slider in the inspector, from 10% to 400%.</source>
        <translation>**Pinch** on the touchpad, or the slider in the inspector, from 10% to 400%.</translation>
    </message>
    <message>
        <source>The menu starts from Preferences › **Zoom start** at every launch (100%, unless you change it).</source>
        <translation>The menu starts from Preferences › **Zoom start** at every launch (100%, unless you change it).</translation>
    </message>
    <message>
        <source>Sharp at 100%</source>
        <translation>Sharp at 100%</translation>
    </message>
    <message>
        <source>The app first shows the preview inside the file, which is immediate. When you zoom in and stay on a photo, it develops the RAW in the background and swaps in the sharp version. Holding an arrow down develops nothing: only the photo you stop on.</source>
        <translation>The app first shows the preview inside the file, which is immediate. When you zoom in and stay on a photo, it develops the RAW in the background and swaps in the sharp version. Holding an arrow down develops nothing: only the photo you stop on.</translation>
    </message>
    <message>
        <source>**I** shows the position of the photo, the preview in use and how long the photo took to appear.</source>
        <translation>**I** shows the position of the photo, the preview in use and how long the photo took to appear.</translation>
    </message>
    <message>
        <source>A photo that cannot be read shows a message, and the arrows keep working. When the disk is removed while the folder is open, the app says so and offers **Try Again**.</source>
        <translation>A photo that cannot be read shows a message, and the arrows keep working. When the disk is removed while the folder is open, the app says so and offers **Try Again**.</translation>
    </message>
    <message>
        <source>The keys are Lightroom&apos;s. In the grid they apply to every selected photo, in the big photo to the one on screen.</source>
        <translation>The keys are Lightroom&apos;s. In the grid they apply to every selected photo, in the big photo to the one on screen.</translation>
    </message>
    <message>
        <source>**1–5:** stars. **0** takes them away.</source>
        <translation>**1–5:** stars. **0** takes them away.</translation>
    </message>
    <message>
        <source>**6, 7, 8, 9:** red, yellow, green, blue; the same key again removes the color. Purple has no key: choose it from the **Photo** menu, the right-click menu or the inspector.</source>
        <translation>**6, 7, 8, 9:** red, yellow, green, blue; the same key again removes the color. Purple has no key: choose it from the **Photo** menu, the right-click menu or the inspector.</translation>
    </message>
    <message>
        <source>**P** picks, **X** rejects, **U** removes the pick or the reject.</source>
        <translation>**P** picks, **X** rejects, **U** removes the pick or the reject.</translation>
    </message>
    <message>
        <source>Rate and move on</source>
        <translation>Rate and move on</translation>
    </message>
    <message>
        <source>With Shift, or with Caps Lock on, every rating key also goes to the next photo. Preferences › **Advance automatically after rating**, with its delay, makes it always so; another key during the delay cancels the move. At the last photo it stops.</source>
        <translation>With Shift, or with Caps Lock on, every rating key also goes to the next photo. Preferences › **Advance automatically after rating**, with its delay, makes it always so; another key during the delay cancels the move. At the last photo it stops.</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Edit › **Undo** (%1) and **Redo** (%2) go back step by step through ratings, stack changes, clock corrections and moved rejects, in the order they were made.</source>
        <translation>Edit › **Undo** (%1) and **Redo** (%2) go back step by step through ratings, stack changes, clock corrections and moved rejects, in the order they were made.</translation>
    </message>
    <message>
        <source>The same marks are in the **Photo** menu (**No Stars**, from ★ to ★★★★★, the colors, **Pick**, **Reject**, **Unflag**) and in the inspector. Every rating is saved at once, so nothing is lost if the computer switches off.</source>
        <translation>The same marks are in the **Photo** menu (**No Stars**, from ★ to ★★★★★, the colors, **Pick**, **Reject**, **Unflag**) and in the inspector. Every rating is saved at once, so nothing is lost if the computer switches off.</translation>
    </message>
    <message>
        <source>At the bottom of the grid and of the big photo the counter reads like **Viewed 312 of 1,840, kept 87, rejected 140**. It always counts the whole folder, even with the filter on.</source>
        <translation>At the bottom of the grid and of the big photo the counter reads like **Viewed 312 of 1,840, kept 87, rejected 140**. It always counts the whole folder, even with the filter on.</translation>
    </message>
    <message>
        <source>**Viewed:** the photos you&apos;ve seen big for at least three tenths of a second. Scrolling through the grid doesn&apos;t count.</source>
        <translation>**Viewed:** the photos you&apos;ve seen big for at least three tenths of a second. Scrolling through the grid doesn&apos;t count.</translation>
    </message>
    <message>
        <source>**Kept:** the photos with a pick, stars or a color, and not rejected.</source>
        <translation>**Kept:** the photos with a pick, stars or a color, and not rejected.</translation>
    </message>
    <message>
        <source>**Rejected:** the photos marked with X.</source>
        <translation>**Rejected:** the photos marked with X.</translation>
    </message>
    <message>
        <source>The viewed photos are remembered with the ratings: when you reopen the folder another day, you know where you got to.</source>
        <translation>The viewed photos are remembered with the ratings: when you reopen the folder another day, you know where you got to.</translation>
    </message>
    <message>
        <source>The shots of an exposure bracket become one **stack**: one cell in the grid, the frame closest to 0 EV on top, two cards behind it and the label **HDR · 5**. Stacks appear a moment after the folder opens, once the photo details have been read.</source>
        <translation>The shots of an exposure bracket become one **stack**: one cell in the grid, the frame closest to 0 EV on top, two cards behind it and the label **HDR · 5**. Stacks appear a moment after the folder opens, once the photo details have been read.</translation>
    </message>
    <message>
        <source>The bracket is read from the camera data when it is there; otherwise it is deduced from the exposures, and the label says **probable**.</source>
        <translation>The bracket is read from the camera data when it is there; otherwise it is deduced from the exposures, and the label says **probable**.</translation>
    </message>
    <message>
        <source>**Return** or a double click opens the stack where it is: the frames line up, marked **HDR 2/5**; **Esc** closes it again. The Photo menu has **Open Stack** and **Close Stack** too.</source>
        <translation>**Return** or a double click opens the stack where it is: the frames line up, marked **HDR 2/5**; **Esc** closes it again. The Photo menu has **Open Stack** and **Close Stack** too.</translation>
    </message>
    <message>
        <source>A rating on a closed stack applies to all its frames, RAW and JPEG twins included.</source>
        <translation>A rating on a closed stack applies to all its frames, RAW and JPEG twins included.</translation>
    </message>
    <message>
        <source>Fixing a stack</source>
        <translation>Fixing a stack</translation>
    </message>
    <message>
        <source>Photo › **Split Stack** (%1): every frame becomes a photo of its own again.</source>
        <translation>Photo › **Split Stack** (%1): every frame becomes a photo of its own again.</translation>
    </message>
    <message>
        <source>Photo › **Remove from Stack**: in an open stack, takes the selected frames out.</source>
        <translation>Photo › **Remove from Stack**: in an open stack, takes the selected frames out.</translation>
    </message>
    <message>
        <source>Photo › **Group into Stack** (%1): the selected photos and stacks become one stack.</source>
        <translation>Photo › **Group into Stack** (%1): the selected photos and stacks become one stack.</translation>
    </message>
    <message>
        <source>Changes are remembered for the folder and %1 undoes them; nothing is written into the photos. View › **Show Stacks** turns the stacks off: every photo on its own again.</source>
        <translation>Changes are remembered for the folder and %1 undoes them; nothing is written into the photos. View › **Show Stacks** turns the stacks off: every photo on its own again.</translation>
    </message>
    <message>
        <source>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction, are proposed as a **panorama** stack labelled **PANO · 6 · probable**. A panorama is always probable: check it and fix it like an HDR stack.</source>
        <translation>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction, are proposed as a **panorama** stack labelled **PANO · 6 · probable**. A panorama is always probable: check it and fix it like an HDR stack.</translation>
    </message>
    <message>
        <source>To find them the app compares the small previews inside the files on this computer and sends nothing anywhere. View › **Show Panoramas**, or Preferences › **Propose panoramas**, turns the proposals off.</source>
        <translation>To find them the app compares the small previews inside the files on this computer and sends nothing anywhere. View › **Show Panoramas**, or Preferences › **Propose panoramas**, turns the proposals off.</translation>
    </message>
    <message>
        <source>Panoramas and HDR stacks can reach Lightroom as keywords: see **XMP and Lightroom**.</source>
        <translation>Panoramas and HDR stacks can reach Lightroom as keywords: see **XMP and Lightroom**.</translation>
    </message>
    <message>
        <source>By default the photos are in order of **capture time**, hundredths of a second included, so bursts and photos from two cameras fall in their real order. While the times are being read the band says **Reading capture times** with its progress, and the photos not read yet wait at the end.</source>
        <translation>By default the photos are in order of **capture time**, hundredths of a second included, so bursts and photos from two cameras fall in their real order. While the times are being read the band says **Reading capture times** with its progress, and the photos not read yet wait at the end.</translation>
    </message>
    <message>
        <source>Two cameras, two clocks</source>
        <translation>Two cameras, two clocks</translation>
    </message>
    <message>
        <source>If a camera&apos;s clock was behind, or still on home time, its photos land in the wrong place. There are two ways to fix it:</source>
        <translation>If a camera&apos;s clock was behind, or still on home time, its photos land in the wrong place. There are two ways to fix it:</translation>
    </message>
    <message>
        <source>Photo › **Align Time…** (also with a right-click): select in the grid two photos of the same moment taken with two cameras and choose which one had the right time; the other camera moves by the difference.</source>
        <translation>Photo › **Align Time…** (also with a right-click): select in the grid two photos of the same moment taken with two cameras and choose which one had the right time; the other camera moves by the difference.</translation>
    </message>
    <message>
        <source>Photo › **Camera Clocks…** (%1): the app looks for the same scene taken with different cameras and proposes how far apart their clocks are, with how much to trust it and the two photos to compare. It also tells a time zone from a clock that was off. **Accept**, **Correct…** by hand, or **Ignore**.</source>
        <translation>Photo › **Camera Clocks…** (%1): the app looks for the same scene taken with different cameras and proposes how far apart their clocks are, with how much to trust it and the two photos to compare. It also tells a time zone from a clock that was off. **Accept**, **Correct…** by hand, or **Ignore**.</translation>
    </message>
    <message>
        <source>When a good proposal is waiting, a discreet **Clock proposal for…** appears next to the Sort menu. Nothing is ever applied on its own.</source>
        <translation>When a good proposal is waiting, a discreet **Clock proposal for…** appears next to the Sort menu. Nothing is ever applied on its own.</translation>
    </message>
    <message>
        <source>The corrections are shared with Corvane Velisto: a clock aligned in one app is aligned in the other. Only the order and the times shown change; photos and XMP files are never modified. %1 undoes them, and Preferences › **Camera Bodies** shows and resets them.</source>
        <translation>The corrections are shared with Corvane Velisto: a clock aligned in one app is aligned in the other. Only the order and the times shown change; photos and XMP files are never modified. %1 undoes them, and Preferences › **Camera Bodies** shows and resets them.</translation>
    </message>
    <message>
        <source>The filter is in the band above the tabs, on the right: stars (none, 1★ to 5★), colors (and no color), picks, unflagged, rejects. A click turns a value on or off.</source>
        <translation>The filter is in the band above the tabs, on the right: stars (none, 1★ to 5★), colors (and no color), picks, unflagged, rejects. A click turns a value on or off.</translation>
    </message>
    <message>
        <source>Within a group one value is enough, across groups all must match: **4★** and **5★** with the pick show the photos with four or five stars that are also picked. Next to the filter is the number shown, such as **87 of 1,840**.</source>
        <translation>Within a group one value is enough, across groups all must match: **4★** and **5★** with the pick show the photos with four or five stars that are also picked. Next to the filter is the number shown, such as **87 of 1,840**.</translation>
    </message>
    <message>
        <source>View › **Turn Filter Off** (%1) shows everything again but keeps your choices: %1 brings them back.</source>
        <translation>View › **Turn Filter Off** (%1) shows everything again but keeps your choices: %1 brings them back.</translation>
    </message>
    <message>
        <source>View › **Clear Filter** removes the filter and the search together.</source>
        <translation>View › **Clear Filter** removes the filter and the search together.</translation>
    </message>
    <message>
        <source>In the big photo the arrows move only among the photos that pass; **Filter on** at the bottom reminds you.</source>
        <translation>In the big photo the arrows move only among the photos that pass; **Filter on** at the bottom reminds you.</translation>
    </message>
    <message>
        <source>Quick search</source>
        <translation>Quick search</translation>
    </message>
    <message>
        <source>The field at the top of the sidebar (Edit › **Quick Search**, %1) finds the photos whose name, title, caption, keywords, author, place, camera or lens contain all the typed words; upper case and accents do not matter.</source>
        <translation>The field at the top of the sidebar (Edit › **Quick Search**, %1) finds the photos whose name, title, caption, keywords, author, place, camera or lens contain all the typed words; upper case and accents do not matter.</translation>
    </message>
    <message>
        <source>Advanced search</source>
        <translation>Advanced search</translation>
    </message>
    <message>
        <source>Edit › **Advanced Search…** (%1) has two parts:</source>
        <translation>Edit › **Advanced Search…** (%1) has two parts:</translation>
    </message>
    <message>
        <source>**Name List:** paste the names the client chose (from a client gallery or an e-mail). Commas, spaces, quotes and extensions do not matter, and a number alone finds the photo whose name ends with it. The app says how many it found and which names are not in the folder. **Show Only** shows them; **Show and Assign** also gives them stars, a color or a pick, in one step that can be undone.</source>
        <translation>**Name List:** paste the names the client chose (from a client gallery or an e-mail). Commas, spaces, quotes and extensions do not matter, and a number alone finds the photo whose name ends with it. The app says how many it found and which names are not in the folder. **Show Only** shows them; **Show and Assign** also gives them stars, a color or a pick, in one step that can be undone.</translation>
    </message>
    <message>
        <source>**Criteria:** camera, lens, from and to a date and time, ISO and focal length. A photo without that detail doesn&apos;t pass.</source>
        <translation>**Criteria:** camera, lens, from and to a date and time, ISO and focal length. A photo without that detail doesn&apos;t pass.</translation>
    </message>
    <message>
        <source>**Clear Search** turns them off. While they&apos;re on, an icon in the band reminds you.</source>
        <translation>**Clear Search** turns them off. While they&apos;re on, an icon in the band reminds you.</translation>
    </message>
    <message>
        <source>The panel on the right (View › **Show Inspector**, %1, or the **Inspector** button at the top right) shows the active photo: in the grid the selected one, in the big photo the one on screen. At the next launch it is open or closed as you left it.</source>
        <translation>The panel on the right (View › **Show Inspector**, %1, or the **Inspector** button at the top right) shows the active photo: in the grid the selected one, in the big photo the one on screen. At the next launch it is open or closed as you left it.</translation>
    </message>
    <message>
        <source>**At the top:** the file name and the shot in one line.</source>
        <translation>**At the top:** the file name and the shot in one line.</translation>
    </message>
    <message>
        <source>**Zoom:** **Fit**, **100%** and a slider from 10% to 400%, for the big photo.</source>
        <translation>**Zoom:** **Fit**, **100%** and a slider from 10% to 400%, for the big photo.</translation>
    </message>
    <message>
        <source>**Histogram:** red, green, blue and brightness, as in Lightroom, with how much is clipped in the shadows and in the highlights.</source>
        <translation>**Histogram:** red, green, blue and brightness, as in Lightroom, with how much is clipped in the shadows and in the highlights.</translation>
    </message>
    <message>
        <source>**Rating:** stars, the five colors (purple too) and **Pick**, **Unflagged**, **Reject**.</source>
        <translation>**Rating:** stars, the five colors (purple too) and **Pick**, **Unflagged**, **Reject**.</translation>
    </message>
    <message>
        <source>**Shooting, Camera, File, Location, IPTC:** only the details the photo really has. With a corrected camera clock, Shooting also shows the corrected time; with GPS, **Open in Maps**.</source>
        <translation>**Shooting, Camera, File, Location, IPTC:** only the details the photo really has. With a corrected camera clock, Shooting also shows the corrected time; with GPS, **Open in Maps**.</translation>
    </message>
    <message>
        <source>**All Metadata:** everything in the file, group by group, to select and copy. Closed until you open it.</source>
        <translation>**All Metadata:** everything in the file, group by group, to select and copy. Closed until you open it.</translation>
    </message>
    <message>
        <source>Click the title of a section to close or open it: Tessora remembers.</source>
        <translation>Click the title of a section to close or open it: Tessora remembers.</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects go into the XMP sidecar next to each RAW (DSC01234.xmp), the file that Lightroom, darktable, digiKam and Capture One read. When the sidecar is already there (with your catalog&apos;s adjustments, say) only the rating, the label and the flag change, and everything else stays as it was.</source>
        <translation>Stars, colors, picks and rejects go into the XMP sidecar next to each RAW (DSC01234.xmp), the file that Lightroom, darktable, digiKam and Capture One read. When the sidecar is already there (with your catalog&apos;s adjustments, say) only the rating, the label and the flag change, and everything else stays as it was.</translation>
    </message>
    <message>
        <source>The writing happens in the background. The bottom bar says **XMP: all written**, or how many are still being written.</source>
        <translation>The writing happens in the background. The bottom bar says **XMP: all written**, or how many are still being written.</translation>
    </message>
    <message>
        <source>If a sidecar can&apos;t be written (a read-only folder, a disk removed), the bar turns orange. The ratings stay in Corvane Tessora all the same.</source>
        <translation>If a sidecar can&apos;t be written (a read-only folder, a disk removed), the bar turns orange. The ratings stay in Corvane Tessora all the same.</translation>
    </message>
    <message>
        <source>When a folder opens, the app reads the sidecars already there, so photos rated in Lightroom or in another catalog show their marks.</source>
        <translation>When a folder opens, the app reads the sidecars already there, so photos rated in Lightroom or in another catalog show their marks.</translation>
    </message>
    <message>
        <source>JPEG, HEIC, TIFF, PNG and DNG keep their XMP inside the file, and the app never writes into the photos, so their ratings stay in Corvane Tessora. A JPEG next to its RAW never overwrites the RAW&apos;s sidecar.</source>
        <translation>JPEG, HEIC, TIFF, PNG and DNG keep their XMP inside the file, and the app never writes into the photos, so their ratings stay in Corvane Tessora. A JPEG next to its RAW never overwrites the RAW&apos;s sidecar.</translation>
    </message>
    <message>
        <source>Color label names</source>
        <translation>Color label names</translation>
    </message>
    <message>
        <source>Lightroom shows a color label only when its name is in Lightroom&apos;s language (Red in English, Rosso in Italian). In Preferences › **Color label names in XMP**, **Automatic** uses the names already in the folder&apos;s XMP files, otherwise the language of the system; or choose **Lightroom in English** or **Lightroom in Italian**.</source>
        <translation>Lightroom shows a color label only when its name is in Lightroom&apos;s language (Red in English, Rosso in Italian). In Preferences › **Color label names in XMP**, **Automatic** uses the names already in the folder&apos;s XMP files, otherwise the language of the system; or choose **Lightroom in English** or **Lightroom in Italian**.</translation>
    </message>
    <message>
        <source>Importing into Lightroom</source>
        <translation>Importing into Lightroom</translation>
    </message>
    <message>
        <source>Import the folder after choosing, since Lightroom reads the sidecars as it imports. For photos already in the catalog, select them and choose Metadata › **Read Metadata from Files**.</source>
        <translation>Import the folder after choosing, since Lightroom reads the sidecars as it imports. For photos already in the catalog, select them and choose Metadata › **Read Metadata from Files**.</translation>
    </message>
    <message>
        <source>Stacks in Lightroom</source>
        <translation>Stacks in Lightroom</translation>
    </message>
    <message>
        <source>Lightroom does not read stacks from XMP files. With Preferences › **Write stacks to XMP for Lightroom** every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar; in Lightroom click the keyword, select the photos and group them into a stack. Other keywords are not touched, and **Remove Corvane Keywords from This Folder** takes the app&apos;s keywords away.</source>
        <translation>Lightroom does not read stacks from XMP files. With Preferences › **Write stacks to XMP for Lightroom** every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar; in Lightroom click the keyword, select the photos and group them into a stack. Other keywords are not touched, and **Remove Corvane Keywords from This Folder** takes the app&apos;s keywords away.</translation>
    </message>
    <message>
        <source>When a tab is closed (✕ or %1) or the app quits and the folder has rejected photos, and only then, the app asks a question such as **There are 140 rejected photos in “Tenerife”. Set them aside?**</source>
        <translation>When a tab is closed (✕ or %1) or the app quits and the folder has rejected photos, and only then, the app asks a question such as **There are 140 rejected photos in “Tenerife”. Set them aside?**</translation>
    </message>
    <message>
        <source>**Move to _Scartate:** into a _Scartate folder next to the photos.</source>
        <translation>**Move to _Scartate:** into a _Scartate folder next to the photos.</translation>
    </message>
    <message>
        <source>**Move to Trash:** into the desktop&apos;s Trash, where you can still recover them.</source>
        <translation>**Move to Trash:** into the desktop&apos;s Trash, where you can still recover them.</translation>
    </message>
    <message>
        <source>**Leave Them** (Esc): everything stays where it is.</source>
        <translation>**Leave Them** (Esc): everything stays where it is.</translation>
    </message>
    <message>
        <source>Each photo travels with its RAW+JPEG twin and its XMP files. A photo whose twin was kept stays where it is, and so does one picked again in another catalog after it was rejected. Nothing is ever overwritten and nothing is ever deleted for good.</source>
        <translation>Each photo travels with its RAW+JPEG twin and its XMP files. A photo whose twin was kept stays where it is, and so does one picked again in another catalog after it was rejected. Nothing is ever overwritten and nothing is ever deleted for good.</translation>
    </message>
    <message>
        <source>**Remember for this folder** applies the same choice next time without asking; Preferences › **Rejected Photos When Closing** lists those folders, to change the choice or forget it.</source>
        <translation>**Remember for this folder** applies the same choice next time without asking; Preferences › **Rejected Photos When Closing** lists those folders, to change the choice or forget it.</translation>
    </message>
    <message>
        <source>Bringing them back</source>
        <translation>Bringing them back</translation>
    </message>
    <message>
        <source>%1 right after brings the photos back. Later, even after a restart, Photo › **Restore Moved Rejects** brings back what was moved from that folder; Photo › **Move Rejected Photos…** asks the same question at any time.</source>
        <translation>%1 right after brings the photos back. Later, even after a restart, Photo › **Restore Moved Rejects** brings back what was moved from that folder; Photo › **Move Rejected Photos…** asks the same question at any time.</translation>
    </message>
    <message>
        <source>Edit › **Preferences…** (%1), from top to bottom:</source>
        <translation>Edit › **Preferences…** (%1), from top to bottom:</translation>
    </message>
    <message>
        <source>**Hardware accelerator:** faster scaled JPEG decoding, lighter on the computer. Turn it off only if a photo looks strange.</source>
        <translation>**Hardware accelerator:** faster scaled JPEG decoding, lighter on the computer. Turn it off only if a photo looks strange.</translation>
    </message>
    <message>
        <source>**Group bracketed shots into stacks** and **Propose panoramas**.</source>
        <translation>**Group bracketed shots into stacks** and **Propose panoramas**.</translation>
    </message>
    <message>
        <source>**Write stacks to XMP for Lightroom**, with the button that removes our keywords from the open folder.</source>
        <translation>**Write stacks to XMP for Lightroom**, with the button that removes our keywords from the open folder.</translation>
    </message>
    <message>
        <source>**Advance automatically after rating**, with the delay (0 to 2 seconds).</source>
        <translation>**Advance automatically after rating**, with the delay (0 to 2 seconds).</translation>
    </message>
    <message>
        <source>**Zoom start:** where the zoom menu starts at every launch.</source>
        <translation>**Zoom start:** where the zoom menu starts at every launch.</translation>
    </message>
    <message>
        <source>**Color label names in XMP**.</source>
        <translation>**Color label names in XMP**.</translation>
    </message>
    <message>
        <source>**Camera Bodies:** the clock corrections shared with Corvane Velisto, to reset one by one or all together.</source>
        <translation>**Camera Bodies:** the clock corrections shared with Corvane Velisto, to reset one by one or all together.</translation>
    </message>
    <message>
        <source>**Rejected Photos When Closing:** the folders with a remembered choice.</source>
        <translation>**Rejected Photos When Closing:** the folders with a remembered choice.</translation>
    </message>
    <message>
        <source>**Language:** same as the system, English or Italian. The app reopens to change it; the open folders stay.</source>
        <translation>**Language:** same as the system, English or Italian. The app reopens to change it; the open folders stay.</translation>
    </message>
    <message>
        <source>**Check for updates automatically**, and **Check Now**.</source>
        <translation>**Check for updates automatically**, and **Check Now**.</translation>
    </message>
    <message>
        <source>Whether this guide opens at launch is decided by **Show at launch**, at the bottom left of the guide.</source>
        <translation>Whether this guide opens at launch is decided by **Show at launch**, at the bottom left of the guide.</translation>
    </message>
    <message>
        <source>The same list is always in Help › **Keyboard Shortcuts**.</source>
        <translation>The same list is always in Help › **Keyboard Shortcuts**.</translation>
    </message>
    <message>
        <source>Tessora is made to keep up with your hand, even on a card with thousands of RAW files, without weighing on the computer.</source>
        <translation>Tessora is made to keep up with your hand, even on a card with thousands of RAW files, without weighing on the computer.</translation>
    </message>
    <message>
        <source>The photos are shown from the previews inside the files, at the size of the screen; the RAW is developed only when you zoom in and stay on a photo.</source>
        <translation>The photos are shown from the previews inside the files, at the size of the screen; the RAW is developed only when you zoom in and stay on a photo.</translation>
    </message>
    <message>
        <source>The next photos are prepared while you look at this one. Holding an arrow down does not pile up work: only the photo you stop on is prepared.</source>
        <translation>The next photos are prepared while you look at this one. Holding an arrow down does not pile up work: only the photo you stop on is prepared.</translation>
    </message>
    <message>
        <source>The grid asks only for the thumbnails on screen, and a couple of rows above and below.</source>
        <translation>The grid asks only for the thumbnails on screen, and a couple of rows above and below.</translation>
    </message>
    <message>
        <source>Photo details, stacks and clock proposals are read in the background: you can start rating at once.</source>
        <translation>Photo details, stacks and clock proposals are read in the background: you can start rating at once.</translation>
    </message>
    <message>
        <source>Preferences › **Hardware accelerator**, on by default, makes decoding faster and lighter.</source>
        <translation>Preferences › **Hardware accelerator**, on by default, makes decoding faster and lighter.</translation>
    </message>
    <message>
        <source>Want to see the numbers? In the big photo press **I**: among other things it shows how long the photo took to appear after the key.</source>
        <translation>Want to see the numbers? In the big photo press **I**: among other things it shows how long the photo took to appear after the key.</translation>
    </message>
    <message>
        <source>Still slow on your computer? Tell us with Help › **Report a Problem…** (%1).</source>
        <translation>Still slow on your computer? Tell us with Help › **Report a Problem…** (%1).</translation>
    </message>
    <message>
        <source>Does Corvane Tessora change my photos?</source>
        <translation>Does Corvane Tessora change my photos?</translation>
    </message>
    <message>
        <source>No, it only reads them. The ratings go into the XMP sidecars next to the RAW files and into the app&apos;s own diary. Photos are moved only when you choose to set the rejects aside, and they can always come back.</source>
        <translation>No, it only reads them. The ratings go into the XMP sidecars next to the RAW files and into the app&apos;s own diary. Photos are moved only when you choose to set the rejects aside, and they can always come back.</translation>
    </message>
    <message>
        <source>Where are my ratings?</source>
        <translation>Where are my ratings?</translation>
    </message>
    <message>
        <source>In Corvane Tessora on this computer: reopen the folder and they are there. For RAW files also in the XMP sidecars, so they travel with the folder to another disk or another computer.</source>
        <translation>In Corvane Tessora on this computer: reopen the folder and they are there. For RAW files also in the XMP sidecars, so they travel with the folder to another disk or another computer.</translation>
    </message>
    <message>
        <source>Which files does it read?</source>
        <translation>Which files does it read?</translation>
    </message>
    <message>
        <source>RAW from every major brand (Sony, Canon, Nikon, Fujifilm, Panasonic, OM System and Olympus, Pentax, Leica, Hasselblad, Phase One and others), JPEG, HEIC, TIFF and PNG. Videos are not shown yet.</source>
        <translation>RAW from every major brand (Sony, Canon, Nikon, Fujifilm, Panasonic, OM System and Olympus, Pentax, Leica, Hasselblad, Phase One and others), JPEG, HEIC, TIFF and PNG. Videos are not shown yet.</translation>
    </message>
    <message>
        <source>The stars don&apos;t show up in Lightroom.</source>
        <translation>The stars don&apos;t show up in Lightroom.</translation>
    </message>
    <message>
        <source>Lightroom does not read photos already in its catalog again on its own: select them and choose Metadata › **Read Metadata from Files**. For colors check Preferences › **Color label names in XMP**. JPEG files keep their ratings only in the app.</source>
        <translation>Lightroom does not read photos already in its catalog again on its own: select them and choose Metadata › **Read Metadata from Files**. For colors check Preferences › **Color label names in XMP**. JPEG files keep their ratings only in the app.</translation>
    </message>
    <message>
        <source>I set aside a photo by mistake.</source>
        <translation>I set aside a photo by mistake.</translation>
    </message>
    <message>
        <source>Press %1, or choose Photo › **Restore Moved Rejects**: it goes back where it was, with its twin and its XMP files.</source>
        <translation>Press %1, or choose Photo › **Restore Moved Rejects**: it goes back where it was, with its twin and its XMP files.</translation>
    </message>
    <message>
        <source>Does it work with Corvane Velisto?</source>
        <translation>Does it work with Corvane Velisto?</translation>
    </message>
    <message>
        <source>Yes. The camera bodies and their clock corrections are shared: a time aligned in one app is aligned in the other.</source>
        <translation>Yes. The camera bodies and their clock corrections are shared: a time aligned in one app is aligned in the other.</translation>
    </message>
    <message>
        <source>The app is not in my desktop&apos;s menus.</source>
        <translation>The app is not in my desktop&apos;s menus.</translation>
    </message>
    <message>
        <source>The beta does not come from your distribution&apos;s software store. Once, after building it, run **scripts/install-desktop**: Corvane Tessora then appears among your applications and in Open With.</source>
        <translation>The beta does not come from your distribution&apos;s software store. Once, after building it, run **scripts/install-desktop**: Corvane Tessora then appears among your applications and in Open With.</translation>
    </message>
    <message>
        <source>How do I get a new version?</source>
        <translation>How do I get a new version?</translation>
    </message>
    <message>
        <source>Once a day the app looks on %1 for a new beta and tells you when there is one, with the page to download it from. To look right away, choose Help › **Check for Updates…**.</source>
        <translation>Once a day the app looks on %1 for a new beta and tells you when there is one, with the page to download it from. To look right away, choose Help › **Check for Updates…**.</translation>
    </message>
    <message>
        <source>How do I report a problem?</source>
        <translation>How do I report a problem?</translation>
    </message>
    <message>
        <source>Help › **Report a Problem…** (%1). You read the text before it&apos;s sent and choose whether to include what the app was doing.</source>
        <translation>Help › **Report a Problem…** (%1). You read the text before it&apos;s sent and choose whether to include what the app was doing.</translation>
    </message>
    <message>
        <source>Corvane Tessora</source>
        <translation>Corvane Tessora</translation>
    </message>
    <message>
        <source>Corvane-Tessora-Guide.pdf</source>
        <translation>Corvane-Tessora-Guide.pdf</translation>
    </message>
    <message>
        <source>First steps</source>
        <translation>First steps</translation>
    </message>
    <message>
        <source>The window</source>
        <translation>The window</translation>
    </message>
    <message>
        <source>Disks, folders and favorites</source>
        <translation>Disks, folders and favorites</translation>
    </message>
    <message>
        <source>The grid</source>
        <translation>The grid</translation>
    </message>
    <message>
        <source>The viewer</source>
        <translation>The viewer</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects</source>
        <translation>Stars, colors, picks and rejects</translation>
    </message>
    <message>
        <source>Counter and seen photos</source>
        <translation>Counter and seen photos</translation>
    </message>
    <message>
        <source>HDR stacks</source>
        <translation>HDR stacks</translation>
    </message>
    <message>
        <source>Panoramas</source>
        <translation>Panoramas</translation>
    </message>
    <message>
        <source>Shooting time and camera clocks</source>
        <translation>Shooting time and camera clocks</translation>
    </message>
    <message>
        <source>Filter and search</source>
        <translation>Filter and search</translation>
    </message>
    <message>
        <source>Inspector and histogram</source>
        <translation>Inspector and histogram</translation>
    </message>
    <message>
        <source>XMP and Lightroom</source>
        <translation>XMP and Lightroom</translation>
    </message>
    <message>
        <source>Rejected photos on closing</source>
        <translation>Rejected photos on closing</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Speed</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Questions</translation>
    </message>
</context>
<context>
    <name>corvane::KeyGuide</name>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Stars</source>
        <translation>Stars</translation>
    </message>
    <message>
        <source>Remove the stars</source>
        <translation>Remove the stars</translation>
    </message>
    <message>
        <source>Red, yellow, green, blue (press again to remove)</source>
        <translation>Red, yellow, green, blue (press again to remove)</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Remove pick or reject</source>
        <translation>Remove pick or reject</translation>
    </message>
    <message>
        <source>Shift + key</source>
        <translation>Shift + key</translation>
    </message>
    <message>
        <source>Rate and go to the next photo (Caps Lock: always)</source>
        <translation>Rate and go to the next photo (Caps Lock: always)</translation>
    </message>
    <message>
        <source>Undo and redo</source>
        <translation>Undo and redo</translation>
    </message>
    <message>
        <source>click</source>
        <translation>click</translation>
    </message>
    <message>
        <source>Select several photos in the grid: a rating applies to all</source>
        <translation>Select several photos in the grid: a rating applies to all</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>Previous and next photo</source>
        <translation>Previous and next photo</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>Open the photo from the grid</source>
        <translation>Open the photo from the grid</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Back one level, to the grid</source>
        <translation>Back one level, to the grid</translation>
    </message>
    <message>
        <source>On a stack (HDR or panorama): open it in place, and close it again</source>
        <translation>On a stack (HDR or panorama): open it in place, and close it again</translation>
    </message>
    <message>
        <source>Back to the grid; in the grid, close the tab</source>
        <translation>Back to the grid; in the grid, close the tab</translation>
    </message>
    <message>
        <source>Change tab</source>
        <translation>Change tab</translation>
    </message>
    <message>
        <source>Larger and smaller thumbnails</source>
        <translation>Larger and smaller thumbnails</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>100% in the window, and back</source>
        <translation>100% in the window, and back</translation>
    </message>
    <message>
        <source>The zoom of the menu at the bottom left</source>
        <translation>The zoom of the menu at the bottom left</translation>
    </message>
    <message>
        <source>Space (hold)</source>
        <translation>Space (hold)</translation>
    </message>
    <message>
        <source>Zoom while you hold it</source>
        <translation>Zoom while you hold it</translation>
    </message>
    <message>
        <source>Click (hold)</source>
        <translation>Click (hold)</translation>
    </message>
    <message>
        <source>Loupe at 100%</source>
        <translation>Loupe at 100%</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Folders and Commands</source>
        <translation>Folders and Commands</translation>
    </message>
    <message>
        <source>Open a folder</source>
        <translation>Open a folder</translation>
    </message>
    <message>
        <source>Advanced search</source>
        <translation>Advanced search</translation>
    </message>
    <message>
        <source>Quick search</source>
        <translation>Quick search</translation>
    </message>
    <message>
        <source>Turn the filter on and off</source>
        <translation>Turn the filter on and off</translation>
    </message>
    <message>
        <source>Group into a stack, split the stack</source>
        <translation>Group into a stack, split the stack</translation>
    </message>
    <message>
        <source>Camera clocks</source>
        <translation>Camera clocks</translation>
    </message>
    <message>
        <source>Show or hide the inspector</source>
        <translation>Show or hide the inspector</translation>
    </message>
    <message>
        <source>This guide</source>
        <translation>This guide</translation>
    </message>
    <message>
        <source>Report a problem</source>
        <translation>Report a problem</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
</context>
<context>
    <name>corvane::LabelColors</name>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
</context>
<context>
    <name>corvane::LevelCoordinator</name>
    <message>
        <source>HDR · %1</source>
        <translation>HDR · %1</translation>
    </message>
    <message>
        <source>PANO · %1</source>
        <translation>PANO · %1</translation>
    </message>
    <message>
        <source>HDR · %1 · probable</source>
        <translation>HDR · %1 · probable</translation>
    </message>
    <message>
        <source>PANO · %1 · probable</source>
        <translation>PANO · %1 · probable</translation>
    </message>
    <message>
        <source>HDR %1/%2</source>
        <translation>HDR %1/%2</translation>
    </message>
    <message>
        <source>PANO %1/%2</source>
        <translation>PANO %1/%2</translation>
    </message>
    <message>
        <source>Open Stack</source>
        <translation>Open Stack</translation>
    </message>
    <message>
        <source>Close Stack</source>
        <translation>Close Stack</translation>
    </message>
    <message>
        <source>Split Stack</source>
        <translation>Split Stack</translation>
    </message>
    <message>
        <source>Remove from Stack</source>
        <translation>Remove from Stack</translation>
    </message>
    <message>
        <source>Group into Stack</source>
        <translation>Group into Stack</translation>
    </message>
    <message>
        <source>HDR · %1?</source>
        <translation>HDR · %1?</translation>
    </message>
    <message>
        <source>PANO · %1?</source>
        <translation>PANO · %1?</translation>
    </message>
</context>
<context>
    <name>corvane::MainWindow</name>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln photo</numerusform>
            <numerusform>%Ln photos</numerusform>
        </translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Report a Problem</translation>
    </message>
    <message>
        <source>Corvane Tessora Guide</source>
        <translation>Corvane Tessora Guide</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>Stacks</source>
        <translation>Stacks</translation>
    </message>
    <message>
        <source>The stack changes of “%1” could not be saved (%2). They last until Corvane Tessora quits.</source>
        <translation>The stack changes of “%1” could not be saved (%2). They last until Corvane Tessora quits.</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Guide</translation>
    </message>
    <message>
        <source>Inspector</source>
        <translation>Inspector</translation>
    </message>
    <message>
        <source>How Corvane Tessora works, part by part (%1)</source>
        <translation>How Corvane Tessora works, part by part (%1)</translation>
    </message>
    <message>
        <source>Show or hide the inspector (%1)</source>
        <translation>Show or hide the inspector (%1)</translation>
    </message>
</context>
<context>
    <name>corvane::NoMatchView</name>
    <message>
        <source>No photos match</source>
        <translation>No photos match</translation>
    </message>
    <message>
        <source>Change the filter or the search, or clear them.</source>
        <translation>Change the filter or the search, or clear them.</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Clear Filter</translation>
    </message>
</context>
<context>
    <name>corvane::OpenPanel</name>
    <message>
        <source>Open Folder…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>Folders and photos (%1)</source>
        <translation>Folders and photos (%1)</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>corvane::PathBar</name>
    <message>
        <source>Back to the grid</source>
        <translation>Back to the grid</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoContextMenu</name>
    <message>
        <source>No Stars</source>
        <translation>No Stars</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Unflag</source>
        <translation>Unflag</translation>
    </message>
    <message>
        <source>Align Time…</source>
        <translation>Align Time…</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoNotice</name>
    <message>
        <source>This photo can't be read whole</source>
        <translation>This photo can't be read whole</translation>
    </message>
    <message>
        <source>This RAW can't be developed</source>
        <translation>This RAW can't be developed</translation>
    </message>
    <message>
        <source>This photo can't be read</source>
        <translation>This photo can't be read</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Only its embedded thumbnail can be shown.</source>
        <translation>%1 may be damaged or still being copied. Only its embedded thumbnail can be shown.</translation>
    </message>
    <message>
        <source>The sensor data of %1 is missing or damaged, as after an interrupted copy. Its embedded preview is shown.</source>
        <translation>The sensor data of %1 is missing or damaged, as after an interrupted copy. Its embedded preview is shown.</translation>
    </message>
    <message>
        <source>%1 may be damaged or still being copied. Use the arrows to go on.</source>
        <translation>%1 may be damaged or still being copied. Use the arrows to go on.</translation>
    </message>
    <message>
        <source>This photo is no longer in its folder</source>
        <translation>This photo is no longer in its folder</translation>
    </message>
    <message>
        <source>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</source>
        <translation>%1 was moved, renamed or deleted since its folder was opened. Use the arrows to go on.</translation>
    </message>
    <message>
        <source>Damaged</source>
        <translation>Damaged</translation>
    </message>
    <message>
        <source>damaged file: only its embedded thumbnail can be shown</source>
        <translation>damaged file: only its embedded thumbnail can be shown</translation>
    </message>
    <message>
        <source>The image data of %1 runs past the end of the file, as after an interrupted copy. Only its embedded previews can be shown.</source>
        <translation>The image data of %1 runs past the end of the file, as after an interrupted copy. Only its embedded previews can be shown.</translation>
    </message>
    <message>
        <source>damaged file: its image data is cut short</source>
        <translation>damaged file: its image data is cut short</translation>
    </message>
    <message>
        <source>the RAW can't be developed: its sensor data is missing or damaged</source>
        <translation>the RAW can't be developed: its sensor data is missing or damaged</translation>
    </message>
</context>
<context>
    <name>corvane::PhotoSortKey</name>
    <message>
        <source>Capture Time</source>
        <translation>Capture Time</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Modification Date</source>
        <translation>Modification Date</translation>
    </message>
    <message>
        <source>Camera Body</source>
        <translation>Camera Body</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Rating</translation>
    </message>
    <message>
        <source>File Type</source>
        <translation>File Type</translation>
    </message>
</context>
<context>
    <name>corvane::QuickSearchField</name>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Name, keywords, camera…</source>
        <translation>Name, keywords, camera…</translation>
    </message>
    <message>
        <source>Clear the search</source>
        <translation>Clear the search</translation>
    </message>
</context>
<context>
    <name>corvane::SettingsView</name>
    <message>
        <source>Hardware accelerator</source>
        <translation>Hardware accelerator</translation>
    </message>
    <message>
        <source>Decodes the previews inside your photos at a reduced scale: faster and lighter on the system. Turn it off only if a photo looks strange.</source>
        <translation>Decodes the previews inside your photos at a reduced scale: faster and lighter on the system. Turn it off only if a photo looks strange.</translation>
    </message>
    <message>
        <source>Advance automatically after rating</source>
        <translation>Advance automatically after rating</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Shift with a rating key always advances, Caps Lock too. Another key during the delay cancels it.</source>
        <translation>Shift with a rating key always advances, Caps Lock too. Another key during the delay cancels it.</translation>
    </message>
    <message>
        <source>Shift with a rating key always advances (Caps Lock cannot be read under Wayland). Another key during the delay cancels it.</source>
        <translation>Shift with a rating key always advances (Caps Lock cannot be read under Wayland). Another key during the delay cancels it.</translation>
    </message>
    <message>
        <source>Zoom start</source>
        <translation>Zoom start</translation>
    </message>
    <message>
        <source>The zoom menu starts here at every launch. It applies to Shift+Z and to holding Space; Z is always 100%.</source>
        <translation>The zoom menu starts here at every launch. It applies to Shift+Z and to holding Space; Z is always 100%.</translation>
    </message>
    <message>
        <source>Color label names in XMP</source>
        <translation>Color label names in XMP</translation>
    </message>
    <message>
        <source>Lightroom shows a color label only if its name matches the language of Lightroom. Automatic uses the names already in the folder's XMP files, otherwise the language of the system.</source>
        <translation>Lightroom shows a color label only if its name matches the language of Lightroom. Automatic uses the names already in the folder's XMP files, otherwise the language of the system.</translation>
    </message>
    <message>
        <source>Same as the system</source>
        <translation>Same as the system</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Corvane Tessora reopens to change language. The open folder stays as it is.</source>
        <translation>Corvane Tessora reopens to change language. The open folder stays as it is.</translation>
    </message>
    <message>
        <source>Reopen Now</source>
        <translation>Reopen Now</translation>
    </message>
    <message>
        <source>Once a day Corvane Tessora looks on %1 for a new beta and offers to open its download page. Only the version number is read: nothing about you or your photos is sent.</source>
        <translation>Once a day Corvane Tessora looks on %1 for a new beta and offers to open its download page. Only the version number is read: nothing about you or your photos is sent.</translation>
    </message>
    <message>
        <source>Check for updates automatically</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message>
        <source>Check Now</source>
        <translation>Check Now</translation>
    </message>
    <message>
        <source>Group bracketed shots into stacks</source>
        <translation>Group bracketed shots into stacks</translation>
    </message>
    <message>
        <source>Shots of an exposure bracket (HDR) become one stack, read from the camera data or deduced from the exposures. Off: every photo on its own.</source>
        <translation>Shots of an exposure bracket (HDR) become one stack, read from the camera data or deduced from the exposures. Off: every photo on its own.</translation>
    </message>
    <message>
        <source>Propose panoramas</source>
        <translation>Propose panoramas</translation>
    </message>
    <message>
        <source>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction become a panorama stack, always marked probable. Tessora looks at the embedded previews on this computer; nothing is sent anywhere.</source>
        <translation>Shots with the same locked exposure, a few seconds apart, whose framing moves step by step in one direction become a panorama stack, always marked probable. Tessora looks at the embedded previews on this computer; nothing is sent anywhere.</translation>
    </message>
    <message>
        <source>Write stacks to XMP for Lightroom</source>
        <translation>Write stacks to XMP for Lightroom</translation>
    </message>
    <message>
        <source>Lightroom does not read stacks from XMP files. With this on, every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar: in Lightroom click the keyword, select the photos and press Ctrl+G. Your other keywords are not touched.</source>
        <translation>Lightroom does not read stacks from XMP files. With this on, every RAW of a stack gets a keyword such as Corvane › HDR › HDR-0007 in its sidecar: in Lightroom click the keyword, select the photos and press Ctrl+G. Your other keywords are not touched.</translation>
    </message>
    <message>
        <source>Remove Corvane Keywords from This Folder</source>
        <translation>Remove Corvane Keywords from This Folder</translation>
    </message>
</context>
<context>
    <name>corvane::SettingsWindow</name>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
</context>
<context>
    <name>corvane::SidebarView</name>
    <message>
        <source>Disks</source>
        <translation>Disks</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Drag folders here</source>
        <translation>Drag folders here</translation>
    </message>
    <message>
        <source>Remove from Favorites</source>
        <translation>Remove from Favorites</translation>
    </message>
    <message>
        <source>Add to Favorites</source>
        <translation>Add to Favorites</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Show in File Manager</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Eject</translation>
    </message>
</context>
<context>
    <name>corvane::SidecarSync</name>
    <message>
        <source>the folder can't be written</source>
        <translation>the folder can't be written</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>the photo is no longer in its folder</source>
        <translation>the photo is no longer in its folder</translation>
    </message>
    <message>
        <source>it is set aside; its marks are written once it is back in its folder</source>
        <translation>it is set aside; its marks are written once it is back in its folder</translation>
    </message>
    <message>
        <source>its XMP file is damaged (%1)</source>
        <translation>its XMP file is damaged (%1)</translation>
    </message>
    <message>
        <source>its XMP file can't be read (%1)</source>
        <translation>its XMP file can't be read (%1)</translation>
    </message>
    <message>
        <source>its XMP file has a layout Corvane Tessora can't write into (%1)</source>
        <translation>its XMP file has a layout Corvane Tessora can't write into (%1)</translation>
    </message>
    <message>
        <source>its XMP file holds a mark in a form that can't be rewritten (%1)</source>
        <translation>its XMP file holds a mark in a form that can't be rewritten (%1)</translation>
    </message>
    <message>
        <source>the keyword list in its XMP file can't be edited (%1)</source>
        <translation>the keyword list in its XMP file can't be edited (%1)</translation>
    </message>
    <message>
        <source>its XMP file could not be changed without damaging it (%1)</source>
        <translation>its XMP file could not be changed without damaging it (%1)</translation>
    </message>
    <message>
        <source>its XMP file could not be written (%1)</source>
        <translation>its XMP file could not be written (%1)</translation>
    </message>
    <message>
        <source>XMP: %1 being written…</source>
        <translation>XMP: %1 being written…</translation>
    </message>
    <message numerus="yes">
        <source>XMP: %Ln not written</source>
        <translation>
            <numerusform>XMP: %Ln not written</numerusform>
            <numerusform>XMP: %Ln not written</numerusform>
        </translation>
    </message>
    <message>
        <source>XMP: all written</source>
        <translation>XMP: all written</translation>
    </message>
</context>
<context>
    <name>corvane::SortMenu</name>
    <message>
        <source>The order of the photos in this tab, in the grid and in the full photo</source>
        <translation>The order of the photos in this tab, in the grid and in the full photo</translation>
    </message>
    <message>
        <source>Sort: %1</source>
        <translation>Sort: %1</translation>
    </message>
    <message>
        <source>Reading capture times %1 of %2</source>
        <translation>Reading capture times %1 of %2</translation>
    </message>
    <message>
        <source>Reading %1 of %2</source>
        <translation>Reading %1 of %2</translation>
    </message>
    <message>
        <source>Clock proposal for %1</source>
        <translation>Clock proposal for %1</translation>
    </message>
</context>
<context>
    <name>corvane::StackKeywordSync</name>
    <message>
        <source>The stack keywords of “%1” were sent to the sidecars, but Corvane Tessora could not record which ones it wrote (%2). Until this works again it cannot renumber those keywords or remove them from this folder.</source>
        <translation>The stack keywords of “%1” were sent to the sidecars, but Corvane Tessora could not record which ones it wrote (%2). Until this works again it cannot renumber those keywords or remove them from this folder.</translation>
    </message>
</context>
<context>
    <name>corvane::TabBar</name>
    <message>
        <source>Open Folder… (Ctrl+O)</source>
        <translation>Open Folder… (Ctrl+O)</translation>
    </message>
</context>
<context>
    <name>corvane::TabButton</name>
    <message>
        <source>Close Tab (Ctrl+W)</source>
        <translation>Close Tab (Ctrl+W)</translation>
    </message>
</context>
<context>
    <name>corvane::TessoraCommands</name>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>View</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>Close Tab</source>
        <translation>Close Tab</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Advanced Search…</source>
        <translation>Advanced Search…</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Quick Search</translation>
    </message>
    <message>
        <source>Preferences…</source>
        <translation>Preferences…</translation>
    </message>
    <message>
        <source>No Stars</source>
        <translation>No Stars</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Reject</source>
        <translation>Reject</translation>
    </message>
    <message>
        <source>Unflag</source>
        <translation>Unflag</translation>
    </message>
    <message>
        <source>Open Stack</source>
        <translation>Open Stack</translation>
    </message>
    <message>
        <source>Close Stack</source>
        <translation>Close Stack</translation>
    </message>
    <message>
        <source>Split Stack</source>
        <translation>Split Stack</translation>
    </message>
    <message>
        <source>Remove from Stack</source>
        <translation>Remove from Stack</translation>
    </message>
    <message>
        <source>Group into Stack</source>
        <translation>Group into Stack</translation>
    </message>
    <message>
        <source>Align Time…</source>
        <translation>Align Time…</translation>
    </message>
    <message>
        <source>Camera Clocks…</source>
        <translation>Camera Clocks…</translation>
    </message>
    <message>
        <source>Move Rejected Photos…</source>
        <translation>Move Rejected Photos…</translation>
    </message>
    <message>
        <source>Restore Moved Rejects</source>
        <translation>Restore Moved Rejects</translation>
    </message>
    <message>
        <source>Next Tab</source>
        <translation>Next Tab</translation>
    </message>
    <message>
        <source>Previous Tab</source>
        <translation>Previous Tab</translation>
    </message>
    <message>
        <source>Tab %1</source>
        <translation>Tab %1</translation>
    </message>
    <message>
        <source>Last Tab</source>
        <translation>Last Tab</translation>
    </message>
    <message>
        <source>Turn Filter Off</source>
        <translation>Turn Filter Off</translation>
    </message>
    <message>
        <source>Turn Filter On</source>
        <translation>Turn Filter On</translation>
    </message>
    <message>
        <source>Clear Filter</source>
        <translation>Clear Filter</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <source>Include Subfolders</source>
        <translation>Include Subfolders</translation>
    </message>
    <message>
        <source>Show Stacks</source>
        <translation>Show Stacks</translation>
    </message>
    <message>
        <source>Show Panoramas</source>
        <translation>Show Panoramas</translation>
    </message>
    <message>
        <source>Hide Inspector</source>
        <translation>Hide Inspector</translation>
    </message>
    <message>
        <source>Show Inspector</source>
        <translation>Show Inspector</translation>
    </message>
    <message>
        <source>Larger Thumbnails</source>
        <translation>Larger Thumbnails</translation>
    </message>
    <message>
        <source>Smaller Thumbnails</source>
        <translation>Smaller Thumbnails</translation>
    </message>
    <message>
        <source>Corvane Tessora Guide</source>
        <translation>Corvane Tessora Guide</translation>
    </message>
    <message>
        <source>Keyboard Shortcuts</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>Report a Problem…</source>
        <translation>Report a Problem…</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Check for Updates…</translation>
    </message>
    <message>
        <source>About Corvane Tessora</source>
        <translation>About Corvane Tessora</translation>
    </message>
    <message>
        <source>Ascending</source>
        <translation>Ascending</translation>
    </message>
    <message>
        <source>Descending</source>
        <translation>Descending</translation>
    </message>
</context>
<context>
    <name>corvane::ViewerController</name>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>small</source>
        <translation>small</translation>
    </message>
    <message>
        <source>thumbnail</source>
        <translation>thumbnail</translation>
    </message>
    <message>
        <source>screen</source>
        <translation>screen</translation>
    </message>
    <message>
        <source>full</source>
        <translation>full</translation>
    </message>
    <message>
        <source>developed RAW</source>
        <translation>developed RAW</translation>
    </message>
    <message>
        <source>Preview not available</source>
        <translation>Preview not available</translation>
    </message>
    <message>
        <source>loading…</source>
        <translation>loading…</translation>
    </message>
    <message>
        <source>view: %1   level: %2</source>
        <translation>view: %1   level: %2</translation>
    </message>
    <message>
        <source>key → photo: </source>
        <translation>key → photo: </translation>
    </message>
    <message>
        <source>full size from scratch: </source>
        <translation>full size from scratch: </translation>
    </message>
    <message>
        <source>cache: </source>
        <translation>cache: </translation>
    </message>
</context>
<context>
    <name>corvane::ViewerScreen</name>
    <message>
        <source>Zoom. The choice also applies to Shift+Z and Space</source>
        <translation>Zoom. The choice also applies to Shift+Z and Space</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Filter on</source>
        <translation>Filter on</translation>
    </message>
    <message>
        <source>The arrows move only among the photos that pass the filter and the search</source>
        <translation>The arrows move only among the photos that pass the filter and the search</translation>
    </message>
    <message>
        <source>The disk holding “%1” was removed.</source>
        <translation>The disk holding “%1” was removed.</translation>
    </message>
    <message>
        <source>No photos in “%1”.</source>
        <translation>No photos in “%1”.</translation>
    </message>
    <message>
        <source>“%1” cannot be read.</source>
        <translation>“%1” cannot be read.</translation>
    </message>
</context>
<context>
    <name>corvane::WelcomeView</name>
    <message>
        <source>Drag the shoot folder here</source>
        <translation>Drag the shoot folder here</translation>
    </message>
    <message>
        <source>First time? Read the guide</source>
        <translation>First time? Read the guide</translation>
    </message>
    <message numerus="yes">
        <source>%Ln photos</source>
        <translation>
            <numerusform>%Ln photo</numerusform>
            <numerusform>%Ln photos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>corvane::XMPLabelChoice</name>
    <message>
        <source>Automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Lightroom in English</source>
        <translation>Lightroom in English</translation>
    </message>
    <message>
        <source>Lightroom in Italian</source>
        <translation>Lightroom in Italian</translation>
    </message>
</context>
<context>
    <name>corvane::XMPStatus</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 in %2: %3</source>
        <translation>%1 in %2: %3</translation>
    </message>
    <message numerus="yes">
        <source>and %Ln more</source>
        <translation>
            <numerusform>and %Ln more</numerusform>
            <numerusform>and %Ln more</numerusform>
        </translation>
    </message>
    <message>
        <source>They are written again when their folder is opened, or as soon as another mark is written there.</source>
        <translation>They are written again when their folder is opened, or as soon as another mark is written there.</translation>
    </message>
    <message>
        <source>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</source>
        <translation>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder, disk removed or damaged sidecar). The ratings are kept in Corvane Tessora.</source>
        <translation>Some sidecars could not be written (read-only folder, disk removed or damaged sidecar). The ratings are kept in Corvane Tessora.</translation>
    </message>
    <message>
        <source>Some sidecars are not written yet: their photos are set aside. The ratings are kept in Corvane Tessora.</source>
        <translation>Some sidecars are not written yet: their photos are set aside. The ratings are kept in Corvane Tessora.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder, disk removed, damaged sidecar or photo set aside). The ratings are kept in Corvane Tessora.</source>
        <translation>Some sidecars could not be written (read-only folder, disk removed, damaged sidecar or photo set aside). The ratings are kept in Corvane Tessora.</translation>
    </message>
    <message>
        <source>A photo set aside gets its marks once Undo or Photo › Restore Moved Rejects brings it back.</source>
        <translation>A photo set aside gets its marks once Undo or Photo › Restore Moved Rejects brings it back.</translation>
    </message>
    <message>
        <source>The others are written again when their folder is opened, or as soon as another mark is written there.</source>
        <translation>The others are written again when their folder is opened, or as soon as another mark is written there.</translation>
    </message>
</context>
<context>
    <name>corvane::FileManager</name>
    <message>
        <source>No file manager could show “%1”.</source>
        <translation>No file manager could show “%1”.</translation>
    </message>
    <message>
        <source>Open it from a file manager or a terminal yourself; its path is below.</source>
        <translation>Open it from a file manager or a terminal yourself; its path is below.</translation>
    </message>
</context>
</TS>
