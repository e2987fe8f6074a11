unit AssemblyInfo;

interface

uses
  System.Reflection;

{ Assembly attributes of the sample }
[assembly: AssemblyTitle('Sample')]
[assembly: AssemblyVersion('1.0.0.0')]

implementation

end.
