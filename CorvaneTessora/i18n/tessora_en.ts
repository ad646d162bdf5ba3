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
    <message>
        <source>Found %1 photos for %2 names</source>
        <translation>Found %1 photos for %2 names</translation>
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
</context>
<context>
    <name>corvane::CameraBodiesSection</name>
    <message>
        <source>Camera Bodies</source>
        <translation>Camera Bodies</translation>
    </message>
    <message>
        <source>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified.</source>
        <translation>Shared with Corvane Velisto: a correction made in one app applies in the other. Only the order and the times shown change: photos and XMP files are not modified.</translation>
    </message>
    <message>
        <source>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time….</source>
        <translation>No camera has a clock offset. Select two photos of the same moment taken with two cameras and choose Photo › Align Time….</translation>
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
    <message>
        <source>%1 photos · reference</source>
        <translation>%1 photos · reference</translation>
    </message>
    <message>
        <source>%1 photos</source>
        <translation>%1 photos</translation>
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
    <name>corvane::MainWindow</name>
    <message>
        <source>Drag the shoot folder here</source>
        <translation>Drag the shoot folder here</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Try Again</translation>
    </message>
    <message>
        <source>The folder “%1” cannot be found.</source>
        <translation>The folder “%1” cannot be found.</translation>
    </message>
    <message numerus="yes">
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Report a Problem</translation>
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
        <source>XMP: %1 being written…</source>
        <translation>XMP: %1 being written…</translation>
    </message>
    <message numerus="yes">
        <source>XMP: %n not written</source>
        <translation>
            <numerusform>XMP: %n not written</numerusform>
            <numerusform>XMP: %n not written</numerusform>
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
        <source>Clock proposal for %1</source>
        <translation>Clock proposal for %1</translation>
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
        <source>%n photos</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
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
        <source>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</source>
        <translation>Stars, colors, picks and rejects go into the XMP sidecars that Lightroom, Bridge and Capture One read.</translation>
    </message>
    <message>
        <source>Some sidecars could not be written (read-only folder or disk removed). The ratings are kept in Corvane Tessora.</source>
        <translation>Some sidecars could not be written (read-only folder or disk removed). The ratings are kept in Corvane Tessora.</translation>
    </message>
</context>
</TS>
