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
</TS>
