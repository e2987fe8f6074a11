Imports System.Reflection

<Assembly: AssemblyTitle("App")>
<Assembly: AssemblyVersion("1.0.*")>
' <Assembly: AssemblyFileVersion("9.9")>
