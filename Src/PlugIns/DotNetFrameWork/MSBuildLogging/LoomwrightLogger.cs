// The host's MSBuild logger. MSBuild loads it with
//   /logger:LoomwrightLogger,<program folder>/Loomwright.MSBuild.Logging.v<n>.dll
// and the host switches the console logger off (/noconlog). It writes one
// line per build event to standard output, each line "|NN|" (a two-digit
// tag) followed by the text, which the MSBuild action's output reader turns
// into the host's log:
//   10 message              13 project started      16 task succeeded
//   11 warning              14 target started       17 task failed
//   12 error                15 task started
//   18 project failed (its text, then the project's group ends in error)
//   19 project succeeded    20 target succeeded     21 target failed
//   22 build started        23 build summary        24 custom event
//
// What is written follows the verbosity: quiet writes warnings and errors
// only; minimal adds the project and target groups, messages of high
// importance and the summary; normal adds messages of normal importance;
// detailed and diagnostic add the task groups, messages of low importance,
// the build's start and custom events.
//
// The class lives in the global namespace: MSBuild finds a logger by its
// short class name in any namespace, mono's xbuild only by its full name.
// The same source is compiled against each MSBuild version's assemblies.

using System;
using System.IO;
using System.Text;
using Microsoft.Build.Framework;
using Microsoft.Build.Utilities;

public class LoomwrightLogger : Logger
{
    const int TagMessage = 10;
    const int TagWarning = 11;
    const int TagError = 12;
    const int TagProjectStarted = 13;
    const int TagTargetStarted = 14;
    const int TagTaskStarted = 15;
    const int TagTaskSucceeded = 16;
    const int TagTaskFailed = 17;
    const int TagProjectFailed = 18;
    const int TagProjectSucceeded = 19;
    const int TagTargetSucceeded = 20;
    const int TagTargetFailed = 21;
    const int TagBuildStarted = 22;
    const int TagSummary = 23;
    const int TagCustom = 24;

    readonly object gate = new object();
    TextWriter output;
    LoggerVerbosity level;
    int warnings;
    int errors;
    DateTime started;

    public override void Initialize(IEventSource eventSource)
    {
        // UTF-8 whatever the locale says; every line is flushed as a whole,
        // so the host reads each event as soon as it happens.
        StreamWriter writer = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        writer.AutoFlush = true;
        output = writer;
        level = CommandLineVerbosity(Environment.GetCommandLineArgs(), Verbosity);
        started = DateTime.Now;

        eventSource.BuildStarted += OnBuildStarted;
        eventSource.BuildFinished += OnBuildFinished;
        eventSource.ProjectStarted += OnProjectStarted;
        eventSource.ProjectFinished += OnProjectFinished;
        eventSource.TargetStarted += OnTargetStarted;
        eventSource.TargetFinished += OnTargetFinished;
        eventSource.TaskStarted += OnTaskStarted;
        eventSource.TaskFinished += OnTaskFinished;
        eventSource.MessageRaised += OnMessage;
        eventSource.WarningRaised += OnWarning;
        eventSource.ErrorRaised += OnError;
        eventSource.CustomEventRaised += OnCustomEvent;
    }

    public override void Shutdown()
    {
        if (output != null)
            output.Flush();
    }

    // The verbosity of the command line's last /v: (or /verbosity:) switch.
    // MSBuild hands it to every logger, mono's xbuild to none, so the switch
    // is read here; without one, the verbosity MSBuild set.
    static LoggerVerbosity CommandLineVerbosity(string[] arguments, LoggerVerbosity given)
    {
        LoggerVerbosity found = given;
        foreach (string argument in arguments)
        {
            string value = SwitchValue(argument, "v");
            if (value == null)
                value = SwitchValue(argument, "verbosity");
            if (value == null)
                continue;
            switch (value.ToLowerInvariant())
            {
                case "q": case "quiet": found = LoggerVerbosity.Quiet; break;
                case "m": case "minimal": found = LoggerVerbosity.Minimal; break;
                case "n": case "normal": found = LoggerVerbosity.Normal; break;
                case "d": case "detailed": found = LoggerVerbosity.Detailed; break;
                case "diag": case "diagnostic": found = LoggerVerbosity.Diagnostic; break;
            }
        }
        return found;
    }

    // The value of "/name:value" or "-name:value" (name without regard to
    // case), or null.
    static string SwitchValue(string argument, string name)
    {
        if (argument.Length < name.Length + 2 || (argument[0] != '/' && argument[0] != '-'))
            return null;
        if (string.Compare(argument, 1, name, 0, name.Length, StringComparison.OrdinalIgnoreCase) != 0)
            return null;
        if (argument[name.Length + 1] != ':')
            return null;
        return argument.Substring(name.Length + 2);
    }

    bool Shows(LoggerVerbosity least)
    {
        return level >= least;
    }

    void OnBuildStarted(object sender, BuildStartedEventArgs e)
    {
        if (Shows(LoggerVerbosity.Detailed))
            WriteLines(TagBuildStarted, e.Message);
    }

    void OnBuildFinished(object sender, BuildFinishedEventArgs e)
    {
        if (!Shows(LoggerVerbosity.Minimal))
            return;
        TimeSpan elapsed = DateTime.Now - started;
        Write(TagSummary, e.Succeeded ? "Build succeeded." : "Build FAILED.");
        Write(TagSummary, "    " + warnings + " Warning(s)");
        Write(TagSummary, "    " + errors + " Error(s)");
        Write(TagSummary, string.Format("Time Elapsed {0:00}:{1:00}:{2:00}.{3:00}", (int)elapsed.TotalHours,
                                        elapsed.Minutes, elapsed.Seconds, elapsed.Milliseconds / 10));
    }

    void OnProjectStarted(object sender, ProjectStartedEventArgs e)
    {
        if (!Shows(LoggerVerbosity.Minimal))
            return;
        string targets = string.IsNullOrEmpty(e.TargetNames) ? "default targets" : e.TargetNames;
        Write(TagProjectStarted, "Project " + FileName(e.ProjectFile) + " (" + targets + ")");
    }

    void OnProjectFinished(object sender, ProjectFinishedEventArgs e)
    {
        if (!Shows(LoggerVerbosity.Minimal))
            return;
        if (e.Succeeded)
            Write(TagProjectSucceeded, "");
        else
            Write(TagProjectFailed, "Project " + FileName(e.ProjectFile) + " failed.");
    }

    void OnTargetStarted(object sender, TargetStartedEventArgs e)
    {
        if (Shows(LoggerVerbosity.Minimal))
            Write(TagTargetStarted, "Target " + e.TargetName);
    }

    void OnTargetFinished(object sender, TargetFinishedEventArgs e)
    {
        if (!Shows(LoggerVerbosity.Minimal))
            return;
        if (e.Succeeded)
            Write(TagTargetSucceeded, "");
        else
            Write(TagTargetFailed, "Target " + e.TargetName + " failed.");
    }

    void OnTaskStarted(object sender, TaskStartedEventArgs e)
    {
        if (Shows(LoggerVerbosity.Detailed))
            Write(TagTaskStarted, "Task " + e.TaskName);
    }

    void OnTaskFinished(object sender, TaskFinishedEventArgs e)
    {
        if (Shows(LoggerVerbosity.Detailed))
            Write(e.Succeeded ? TagTaskSucceeded : TagTaskFailed, "");
    }

    void OnMessage(object sender, BuildMessageEventArgs e)
    {
        LoggerVerbosity least = e.Importance == MessageImportance.High
                                    ? LoggerVerbosity.Minimal
                                    : e.Importance == MessageImportance.Normal ? LoggerVerbosity.Normal
                                                                               : LoggerVerbosity.Detailed;
        if (Shows(least))
            WriteLines(TagMessage, e.Message);
    }

    void OnWarning(object sender, BuildWarningEventArgs e)
    {
        lock (gate)
            ++warnings;
        WriteReport(TagWarning, Origin(e.File, e.LineNumber, e.ColumnNumber) + Kind(e.Subcategory, "warning", e.Code),
                    e.Message);
    }

    void OnError(object sender, BuildErrorEventArgs e)
    {
        lock (gate)
            ++errors;
        WriteReport(TagError, Origin(e.File, e.LineNumber, e.ColumnNumber) + Kind(e.Subcategory, "error", e.Code),
                    e.Message);
    }

    void OnCustomEvent(object sender, CustomBuildEventArgs e)
    {
        if (Shows(LoggerVerbosity.Detailed))
            WriteLines(TagCustom, e.Message);
    }

    // "File.cs(3,7): " as compilers write it; empty without a file.
    static string Origin(string file, int line, int column)
    {
        if (string.IsNullOrEmpty(file))
            return "";
        StringBuilder text = new StringBuilder(file);
        if (line > 0)
        {
            text.Append('(').Append(line);
            if (column > 0)
                text.Append(',').Append(column);
            text.Append(')');
        }
        return text.Append(": ").ToString();
    }

    // "warning CS0168: ", with the subcategory before it when there is one.
    static string Kind(string subcategory, string kind, string code)
    {
        string text = string.IsNullOrEmpty(subcategory) ? kind : subcategory + " " + kind;
        if (!string.IsNullOrEmpty(code))
            text += " " + code;
        return text + ": ";
    }

    static string FileName(string path)
    {
        return string.IsNullOrEmpty(path) ? "" : Path.GetFileName(path);
    }

    // A warning or error: its first line carries the tag (and is counted by
    // the host once); further lines of a long message follow as messages.
    void WriteReport(int tag, string prefix, string message)
    {
        string[] lines = Lines(message);
        Write(tag, prefix + lines[0]);
        for (int i = 1; i < lines.Length; ++i)
            Write(TagMessage, lines[i]);
    }

    void WriteLines(int tag, string message)
    {
        foreach (string line in Lines(message))
            Write(tag, line);
    }

    static string[] Lines(string message)
    {
        if (message == null)
            return new string[] {""};
        return message.Replace("\r\n", "\n").Replace('\r', '\n').Split('\n');
    }

    // One tagged line; text holds no line break.
    void Write(int tag, string text)
    {
        string line = "|" + tag.ToString("00") + "|" + text + "\n";
        lock (gate)
            output.Write(line);
    }
}
