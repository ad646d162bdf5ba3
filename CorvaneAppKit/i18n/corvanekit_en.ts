<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>CorvaneKit</name>
    <message>
        <source>%1 closed unexpectedly</source>
        <translation>%1 closed unexpectedly</translation>
    </message>
    <message>
        <source>Last time the app quit suddenly. Sending the report helps find the cause.</source>
        <translation>Last time the app quit suddenly. Sending the report helps find the cause.</translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Report a Problem</translation>
    </message>
    <message>
        <source>%1 is in beta. Every report helps make it better.</source>
        <translation>%1 is in beta. Every report helps make it better.</translation>
    </message>
    <message>
        <source>What were you doing when it closed?</source>
        <translation>What were you doing when it closed?</translation>
    </message>
    <message>
        <source>What happened?</source>
        <translation>What happened?</translation>
    </message>
    <message>
        <source>What you did, what you expected, what you saw instead. The camera and the file type help too.</source>
        <translation>What you did, what you expected, what you saw instead. The camera and the file type help too.</translation>
    </message>
    <message>
        <source>Include what the app was doing</source>
        <translation>Include what the app was doing</translation>
    </message>
    <message>
        <source>The app version, the system version, and the last actions in the app. File names may appear in error messages.</source>
        <translation>The app version, the system version, and the last actions in the app. File names may appear in error messages.</translation>
    </message>
    <message>
        <source>What will be sent</source>
        <translation>What will be sent</translation>
    </message>
    <message>
        <source>Nothing is sent by itself: the report opens in your mail app, and you decide whether to send it.</source>
        <translation>Nothing is sent by itself: the report opens in your mail app, and you decide whether to send it.</translation>
    </message>
    <message>
        <source>Save Report…</source>
        <translation>Save Report…</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Send by Email…</source>
        <translation>Send by Email…</translation>
    </message>
    <message>
        <source>The details are in the attached file.</source>
        <translation>The details are in the attached file.</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>Save Report</translation>
    </message>
    <message>
        <source>The report could not be saved.</source>
        <translation>The report could not be saved.</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Plain text</translation>
    </message>
    <message>
        <source>Open Folder…</source>
        <translation>Open Folder…</translation>
    </message>
    <message>
        <source>Pick up where you left off</source>
        <translation>Pick up where you left off</translation>
    </message>
    <message>
        <source>External drive</source>
        <translation>External drive</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Version %1 beta %2</source>
        <translation>Version %1 beta %2</translation>
    </message>
    <message>
        <source>Update Available</source>
        <translation>Update Available</translation>
    </message>
    <message>
        <source>%1 %2 is available; you have version %3.</source>
        <translation>%1 %2 is available; you have version %3.</translation>
    </message>
    <message>
        <source>Its download page opens in your browser. Nothing is downloaded or installed by %1.</source>
        <translation>Its download page opens in your browser. Nothing is downloaded or installed by %1.</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Open Download Page</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Later</translation>
    </message>
    <message>
        <source>You’re up to date</source>
        <translation>You’re up to date</translation>
    </message>
    <message>
        <source>%1 %2 is the newest version available.</source>
        <translation>%1 %2 is the newest version available.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Update Check Failed</source>
        <translation>Update Check Failed</translation>
    </message>
    <message>
        <source>No Update Feed Yet</source>
        <translation>No Update Feed Yet</translation>
    </message>
    <message>
        <source>The update feed address is not an https address.</source>
        <translation>The update feed address is not an https address.</translation>
    </message>
    <message>
        <source>The update feed could not be read.</source>
        <translation>The update feed could not be read.</translation>
    </message>
    <message>
        <source>The update site could not be reached: %1</source>
        <translation>The update site could not be reached: %1</translation>
    </message>
    <message>
        <source>Guide as PDF</source>
        <translation>Guide as PDF</translation>
    </message>
    <message>
        <source>Show at launch</source>
        <translation>Show at launch</translation>
    </message>
    <message>
        <source>The same guide, to read or print.</source>
        <translation>The same guide, to read or print.</translation>
    </message>
    <message>
        <source>Opens this guide every time %1 starts. It&apos;s always in Help › %1 Guide (%2).</source>
        <translation>Opens this guide every time %1 starts. It&apos;s always in Help › %1 Guide (%2).</translation>
    </message>
    <message>
        <source>Next: %1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>The %1 window with its parts numbered</source>
        <translation>The %1 window with its parts numbered</translation>
    </message>
    <message>
        <source>%1 Guide</source>
        <translation>%1 Guide</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>The report was saved in the file below. Send it to %1 from any mail program, or keep a copy elsewhere with Save Report…</source>
        <translation>The report was saved in the file below. Send it to %1 from any mail program, or keep a copy elsewhere with Save Report…</translation>
    </message>
    <message>
        <source>Use Save Report… to keep the report in a file, then send it to %1 from any mail program.</source>
        <translation>Use Save Report… to keep the report in a file, then send it to %1 from any mail program.</translation>
    </message>
    <message>
        <source>No mail program could take the report.</source>
        <translation>No mail program could take the report.</translation>
    </message>
    <message>
        <source>The guide could not be saved as a PDF.</source>
        <translation>The guide could not be saved as a PDF.</translation>
    </message>
    <message>
        <source>The folder below may be full or read-only. The guide is still here to read in this window.</source>
        <translation>The folder below may be full or read-only. The guide is still here to read in this window.</translation>
    </message>
    <message>
        <source>No program could open the guide PDF.</source>
        <translation>No program could open the guide PDF.</translation>
    </message>
    <message>
        <source>The guide was saved as the file below: open it with a PDF viewer.</source>
        <translation>The guide was saved as the file below: open it with a PDF viewer.</translation>
    </message>
    <message>
        <source>No update feed is published yet, so there is nothing to check for updates against. New versions are announced on the maker's web site.</source>
        <translation>No update feed is published yet, so there is nothing to check for updates against. New versions are announced on the maker's web site.</translation>
    </message>
    <message>
        <source>The download page could not be opened. Copy its address into your browser: %1</source>
        <translation>The download page could not be opened. Copy its address into your browser: %1</translation>
    </message>
</context>
</TS>
