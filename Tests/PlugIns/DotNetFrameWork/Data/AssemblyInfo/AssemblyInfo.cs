using System;
using System.Reflection;

#region Version
// General Information about an assembly is controlled through the following
// set of attributes.
// [assembly: AssemblyVersion("0.0.0.0")]
[assembly: AssemblyTitle("Sample")]
[assembly: AssemblyDescription("See http://example.com/docs")]
[assembly: AssemblyKeyFile(@"C:\keys\sample.snk")]
[assembly: AssemblyVersionAttribute("1.0.*")]
[assembly: AssemblyFileVersion("1.0.0.0")] // kept in step with the build
[assembly: CLSCompliant(true)]
#endregion
