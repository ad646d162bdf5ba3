<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>corvane::MainWindow</name>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Report a Problem…</source>
        <translation>Report a Problem…</translation>
    </message>
    <message>
        <source>Report a Problem</source>
        <translation>Report a Problem</translation>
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
</TS>
