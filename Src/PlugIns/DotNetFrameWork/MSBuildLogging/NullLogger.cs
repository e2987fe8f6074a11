// A logger that writes nothing. The host adds it beside LoomwrightLogger at
// the quiet level, so MSBuild always has a second logger registered while
// the console logger is off.

using Microsoft.Build.Framework;
using Microsoft.Build.Utilities;

public class NullLogger : Logger
{
    public override void Initialize(IEventSource eventSource)
    {
    }
}
