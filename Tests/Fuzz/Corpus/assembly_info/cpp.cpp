using namespace System::Reflection;
[assembly:AssemblyTitleAttribute("App")];
[assembly:AssemblyVersionAttribute("1.0.*")];
/* [assembly:AssemblyCompanyAttribute("x")]; */
